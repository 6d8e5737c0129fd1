/*
 * Reads the key from the settings and gives it to the second ad network's SDK before that SDK is
 * initialised.
 */
#include "services/ApplovinManager.h"

#include "platform/services/SecondaryAdSdk.h"
#include "platform/services/ServiceBackends.h"
#include "platform/services/ServiceSettings.h"

std::string ApplovinManager::SDK_KEY() { return tw::ServiceSettings::Get("ad_second_sdk_key"); }

void ApplovinManager::Init(AdManager* owner) {
    adManager = owner;
    tw::SecondaryAdSdk& sdk = tw::ServiceBackends::SecondaryAds();
    sdk.SetSdkKey(SDK_KEY());
    sdk.InitializeSdk();
}
