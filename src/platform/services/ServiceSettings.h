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

    static std::string Get(const std::string& key, const std::string& defaultValue = "");
    // Reads the file again on the next Get (after the data folder changed, tests).
    static void Reload();

private:
    static void Load();
    static inline bool sLoaded = false;
    static inline std::filesystem::path sLoadedFrom;
    static inline std::map<std::string, std::string, std::less<>> sValues;
};

}  // namespace tw
