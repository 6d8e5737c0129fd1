#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace tw {

// Keys and identifiers of the outside services (ad application keys, game-services
// identifiers), read from "settings.json" in the data folder: one JSON object of
// string members. Nothing is built in: a missing file or member reads as the
// default given by the caller.
class ServiceSettings {
public:
    static constexpr char kFileName[] = "settings.json";

    // The value from the copy read once per data folder.
    static std::string Get(const std::string& key, const std::string& defaultValue = "");
    // The value as the file holds it now, read again for this call.
    static std::string ReadNow(const std::string& key, const std::string& defaultValue = "");
    // Reads the file again on the next Get (after the data folder changed, tests).
    static void Reload();

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    // The string members of the data folder's file; a problem with it is logged.
    static Values Read();
    static std::string Find(const Values& values, const std::string& key, const std::string& defaultValue);

    static inline bool sLoaded = false;
    static inline std::filesystem::path sLoadedFrom;
    static inline Values sValues;
};

}  // namespace tw
