#include "services/CoreConfig.h"

#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"

#include "foundation/JsonMember.h"

std::optional<CoreConfig> CoreConfig::Parse(const std::string& text) {
    const nlohmann::json document = tw::ParseBoundedJson(text);
    if (!document.is_object()) return std::nullopt;
    CoreConfig info;
    Toolkit::TakeJsonMember(document, "IsEnableLog", info.IsEnableLog);
    if (document.contains("ConfigAppInfo") && document["ConfigAppInfo"].is_object()) {
        const nlohmann::json& app = document["ConfigAppInfo"];
        CoreConfigAddresses& out = info.ConfigAppInfo;
        Toolkit::TakeJsonMember(app, "IdOrNameApp", out.IdOrNameApp);
        Toolkit::TakeJsonMember(app, "UrlAssetBundle", out.UrlAssetBundle);
        Toolkit::TakeJsonMember(app, "UrlConfigAds", out.UrlConfigAds);
        Toolkit::TakeJsonMember(app, "UrlConfigSocial", out.UrlConfigSocial);
        Toolkit::TakeJsonMember(app, "UrlConfigSms", out.UrlConfigSms);
        Toolkit::TakeJsonMember(app, "UrlConfigWebView", out.UrlConfigWebView);
    }
    return info;
}
