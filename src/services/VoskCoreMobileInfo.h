#pragma once
#include <optional>
#include <string>

// The core configuration a game may load at start (VoskServices): whether logging is
// on, and the addresses of the other services' configurations.
struct VoskConfigAppInfo {
    std::string IdOrNameApp;
    std::string UrlAssetBundle;  // the asset-bundle catalogue
    std::string UrlConfigAds;
    std::string UrlConfigSocial;
    std::string UrlConfigSms;
    std::string UrlConfigWebView;
};

struct VoskCoreMobileInfo {
    bool IsEnableLog = false;
    VoskConfigAppInfo ConfigAppInfo;

    // The record in a JSON text (members by these names; missing ones keep their
    // defaults), or nothing when the text is not a JSON object.
    static std::optional<VoskCoreMobileInfo> Parse(const std::string& text);
};
