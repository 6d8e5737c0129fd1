#include "services/VoskCoreMobileInfo.h"

#include <nlohmann/json.hpp>

namespace {
template <class T>
void Take(const nlohmann::json& object, const char* key, T& field) {
    if (!object.contains(key)) return;
    const nlohmann::json& value = object[key];
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) field = value.get<bool>();
    } else {
        if (value.is_string()) field = value.get<std::string>();
    }
}
}  // namespace

std::optional<VoskCoreMobileInfo> VoskCoreMobileInfo::Parse(const std::string& text) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    VoskCoreMobileInfo info;
    Take(document, "IsEnableLog", info.IsEnableLog);
    if (document.contains("ConfigAppInfo") && document["ConfigAppInfo"].is_object()) {
        const nlohmann::json& app = document["ConfigAppInfo"];
        VoskConfigAppInfo& out = info.ConfigAppInfo;
        Take(app, "IdOrNameApp", out.IdOrNameApp);
        Take(app, "UrlAssetBundle", out.UrlAssetBundle);
        Take(app, "UrlConfigAds", out.UrlConfigAds);
        Take(app, "UrlConfigSocial", out.UrlConfigSocial);
        Take(app, "UrlConfigSms", out.UrlConfigSms);
        Take(app, "UrlConfigWebView", out.UrlConfigWebView);
    }
    return info;
}
