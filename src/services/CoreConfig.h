#pragma once
#include <optional>
#include <string>

// The core configuration a game may load at start (ServiceBootstrap): whether logging is
// on, and the addresses of the other services' configurations.
struct CoreConfigAddresses {
    std::string IdOrNameApp;
    std::string UrlAssetBundle;  // the asset-bundle catalogue
    std::string UrlConfigAds;
    std::string UrlConfigSocial;
    std::string UrlConfigSms;
    std::string UrlConfigWebView;
};

struct CoreConfig {
    bool IsEnableLog = false;
    CoreConfigAddresses ConfigAppInfo;

    // The record in a JSON text (members by these names; missing ones keep their
    // defaults), or nothing when the text is not a JSON object.
    static std::optional<CoreConfig> Parse(const std::string& text);
};
