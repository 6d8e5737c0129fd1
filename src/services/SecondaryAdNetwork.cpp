/*
 * Starts the second ad SDK with the key from the service settings and remembers the owner.
 */
#include "services/SecondaryAdNetwork.h"

#include "platform/services/SecondaryAdSdk.h"
#include "platform/services/ServiceBackends.h"
#include "platform/services/ServiceSettings.h"

std::string SecondaryAdNetwork::SdkKey() { return tw::ServiceSettings::Get("ad_second_sdk_key"); }

void SecondaryAdNetwork::Init(AdManager* owner) {
    adManager = owner;
    tw::SecondaryAdSdk& sdk = tw::ServiceBackends::SecondaryAds();
    // The key goes in first because InitializeSdk takes no key itself.
    sdk.SetSdkKey(SdkKey());
    sdk.InitializeSdk();
}
