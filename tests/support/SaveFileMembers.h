#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Every member of the save file "datagame", in the order the writer leaves them. The
// names are stored on players' devices, misspelt ones too, and never change.
inline const std::vector<std::string> kSaveFileMembers = {"username",
                                                          "gold",
                                                          "gem",
                                                          "gear",
                                                          "hpLevel",
                                                          "dmgLevel",
                                                          "goldLevel",
                                                          "isSpeedx2",
                                                          "musicVolume",
                                                          "soundVolume",
                                                          "IsEnableVibrate",
                                                          "language",
                                                          "lastLogin",
                                                          "playFabLoginCustomID",
                                                          "playFabToken",
                                                          "ListFavoriteSong",
                                                          "ListUnlockSong",
                                                          "GiftCountTime",
                                                          "HomeAd",
                                                          "IsRatted",
                                                          "Gold"};

// The member names of one JSON object, in file order.
inline std::vector<std::string> MemberNames(const nlohmann::ordered_json& object) {
    std::vector<std::string> names;
    for (const auto& [name, value] : object.items()) names.push_back(name);
    return names;
}
