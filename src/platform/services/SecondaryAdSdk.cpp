/*
 * Marks the SDK as started and logs whether a key was present, not its value.
 */
#include "platform/services/SecondaryAdSdk.h"

#include "platform/Log.h"

namespace tw {

void SecondaryAdSdk::InitializeSdk() {
    mInitialized = true;
    Log::Info(std::string("[SecondaryAdSdk] InitializeSdk(): started ") +
              (mKey.empty() ? "without a key" : "with its key"));
}

}  // namespace tw
