#pragma once
#include <functional>
#include <string>

#include "platform/Routine.h"

// Small helpers of the service bootstrap.
class ServiceHelpers {
public:
    // The running platform's name for asset bundles: "OSX", "Windows", "iOS", "Android"
    // or "WebGL"; this desktop build runs on none of them and gives "".
    static std::string GetPlatformName();
    // Reachable through a carrier or a local network.
    static bool IsInternetAvailable();
    // An empty address does nothing.
    static void OpenURL(const std::string& url);
    // Creates the folder and its missing parents; false when it cannot.
    static bool CreateDirectory(const std::string& path);
    // GETs `url` and hands the body to `callback`, or `fallback` when that is empty (an
    // error, an empty address or an empty body). A routine run by the caller.
    static tw::Routine AsyncGetDataFromUrl(std::string url, std::string fallback,
                                           std::function<void(const std::string&)> callback);
    // The number as text; with `shorten`, 1,000 and up as "1.5K", "2M", "3.25B" (at most two
    // decimals, trailing zeros dropped).
    static std::string ToString(int value, bool shorten);

    static constexpr long kFetchTimeoutMs = 10000;
};
