/*
 * Turns JSON text into an optional settings record, copying the top-level log switch and then the
 * nested address group over the defaults.
 */
#include "services/CoreConfig.h"

#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"

#include "foundation/JsonMember.h"

std::optional<CoreConfig> CoreConfig::Parse(const std::string& text) {
    const nlohmann::json document = tw::ParseBoundedJson(text);
    if (!document.is_object()) return std::nullopt;
    CoreConfig info;
    Toolkit::TakeJsonMember(document, "IsEnableLog", info.isEnableLog);
    // The key test must come first, because operator[] on a const document requires the key to
    // exist. A group that is absent or of another type, such as a string, is skipped and the log
    // switch is kept.
    if (document.contains("ConfigAppInfo") && document["ConfigAppInfo"].is_object()) {
        const nlohmann::json& app = document["ConfigAppInfo"];
        CoreConfigAddresses& out = info.configAppInfo;
        Toolkit::TakeJsonMember(app, "IdOrNameApp", out.idOrNameApp);
        Toolkit::TakeJsonMember(app, "UrlAssetBundle", out.urlAssetBundle);
        Toolkit::TakeJsonMember(app, "UrlConfigAds", out.urlConfigAds);
        Toolkit::TakeJsonMember(app, "UrlConfigSocial", out.urlConfigSocial);
        Toolkit::TakeJsonMember(app, "UrlConfigSms", out.urlConfigSms);
        Toolkit::TakeJsonMember(app, "UrlConfigWebView", out.urlConfigWebView);
    }
    return info;
}
