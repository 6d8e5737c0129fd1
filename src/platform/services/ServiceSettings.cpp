#include "platform/services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace tw {

std::string ServiceSettings::Get(const std::string& key, const std::string& defaultValue) {
    if (!sLoaded || sLoadedFrom != Device::PersistentDataPath()) Load();
    const auto it = sValues.find(key);
    return it == sValues.end() ? defaultValue : it->second;
}

void ServiceSettings::Reload() { sLoaded = false; }

void ServiceSettings::Load() {
    sLoaded = true;
    sLoadedFrom = Device::PersistentDataPath();
    sValues.clear();
    const std::filesystem::path file = sLoadedFrom / kFileName;
    const std::optional<std::string> text = Resources::ReadFile(file);
    if (!text) return;
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        Log::Error("[ServiceSettings] Load(): " + file.string() + " is not a JSON object; using no settings");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            sValues[key] = value.get<std::string>();
        else
            Log::Warning("[ServiceSettings] Load(): \"" + key + "\" is not a string; ignored");
    }
}

}  // namespace tw
