#pragma once
#include <string>

namespace tw {

// The second ad network, which the game only starts: it keeps its key and whether
// it was started, and shows nothing.
class SecondaryAdSdk {
public:
    void SetSdkKey(const std::string& key) { mKey = key; }
    const std::string& SdkKey() const { return mKey; }
    void InitializeSdk();
    bool IsInitialized() const { return mInitialized; }

private:
    std::string mKey;
    bool mInitialized = false;
};

}  // namespace tw
