/*
 * Looks up settings by key in a map parsed from a JSON file in the data folder. Get answers from a
 * static copy that it fills when needed, while ReadNow parses the file afresh and leaves that copy
 * alone. Both use Read, which turns unusable contents into an empty map, so callers get their
 * default.
 */
#include "platform/services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"
#include "platform/DataFolderFile.h"

#include "platform/Device.h"
#include "platform/Log.h"

namespace tw {

std::string ServiceSettings::Get(const std::string& key, const std::string& defaultValue) {
    // The flag is set whatever Read finds, so a bad file is logged once and not on each Get.
    if (!sLoaded || sLoadedFrom != Device::PersistentDataPath()) {
        sLoaded = true;
        sLoadedFrom = Device::PersistentDataPath();
        sValues = Read();
    }
    return Find(sValues, key, defaultValue);
}

std::string ServiceSettings::ReadNow(const std::string& key, const std::string& defaultValue) {
    return Find(Read(), key, defaultValue);
}

void ServiceSettings::Reload() { sLoaded = false; }

std::string ServiceSettings::Find(const Values& values, const std::string& key, const std::string& defaultValue) {
    const auto it = values.find(key);
    // A member holding "" counts as found and hides the default.
    return it == values.end() ? defaultValue : it->second;
}

ServiceSettings::Values ServiceSettings::Read() {
    Values values;
    const std::filesystem::path file = Device::PersistentDataPath() / kFileName;
    const DataFolderFile::Contents text = DataFolderFile::Read(file);
    if (text.state == DataFolderFile::Contents::State::Refused)
        Log::Error("[ServiceSettings] Read(): cannot read " + file.string() + ": " + text.error +
                   "; using no settings");
    // Contents neither Ok nor Refused give an empty map without a log line.
    if (!text.Ok()) return values;
    const nlohmann::json json = ParseBoundedJson(text.bytes);
    if (!json.is_object()) {
        Log::Error("[ServiceSettings] Read(): " + file.string() + " is not a JSON object; using no settings");
        return values;
    }
    for (const auto& [key, value] : json.items()) {
        // From {"a": "x", "b": 3} only a is kept; b then reads as the caller's default.
        if (value.is_string())
            values[key] = value.get<std::string>();
        else
            Log::Warning("[ServiceSettings] Read(): \"" + key + "\" is not a string; ignored");
    }
    return values;
}

}  // namespace tw
