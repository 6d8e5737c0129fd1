#pragma once
#include <string>

class AdManager;

// Starts the second ad network with its key; nothing else calls it.
class SecondaryAdNetwork {
public:
    AdManager* adManager = nullptr;

    // The second network's key: the setting "ad_second_sdk_key" (empty when not set).
    static std::string SdkKey();
    void Init(AdManager* owner);
};
