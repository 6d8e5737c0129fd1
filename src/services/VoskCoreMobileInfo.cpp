/*
 * Turns a JSON text into a configuration record: the bounded parser reads it, anything but an
 * object ends in nothing, and the members found are copied over a record that starts from its
 * defaults.
 */
#include "services/VoskCoreMobileInfo.h"

#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"

#include "foundation/JsonMember.h"

std::optional<VoskCoreMobileInfo> VoskCoreMobileInfo::Parse(const std::string& text) {
    const nlohmann::json document = tw::ParseBoundedJson(text);
    if (!document.is_object()) return std::nullopt;
    VoskCoreMobileInfo info;
    MyClasses::TakeJsonMember(document, "IsEnableLog", info.IsEnableLog);
    // The nested object is optional: absent or of another type, it leaves the addresses empty and
    // the parse still succeeds.
    if (document.contains("ConfigAppInfo") && document["ConfigAppInfo"].is_object()) {
        const nlohmann::json& app = document["ConfigAppInfo"];
        VoskConfigAppInfo& out = info.ConfigAppInfo;
        MyClasses::TakeJsonMember(app, "IdOrNameApp", out.IdOrNameApp);
        MyClasses::TakeJsonMember(app, "UrlAssetBundle", out.UrlAssetBundle);
        MyClasses::TakeJsonMember(app, "UrlConfigAds", out.UrlConfigAds);
        MyClasses::TakeJsonMember(app, "UrlConfigSocial", out.UrlConfigSocial);
        MyClasses::TakeJsonMember(app, "UrlConfigSms", out.UrlConfigSms);
        MyClasses::TakeJsonMember(app, "UrlConfigWebView", out.UrlConfigWebView);
    }
    return info;
}
