#pragma once
#include <optional>
#include <string>

// The core configuration a game may load at start (ServiceBootstrap): whether logging is
// on, and the addresses of the other services' configurations.
struct CoreConfigAddresses {
    std::string idOrNameApp;
    std::string urlAssetBundle;  // the asset-bundle catalogue
    std::string urlConfigAds;
    std::string urlConfigSocial;
    std::string urlConfigSms;
    std::string urlConfigWebView;
};

struct CoreConfig {
    bool isEnableLog = false;
    CoreConfigAddresses configAppInfo;

    // The record in a JSON text (members by these names; missing ones keep their
    // defaults), or nothing when the text is not a JSON object.
    static std::optional<CoreConfig> Parse(const std::string& text);
};
