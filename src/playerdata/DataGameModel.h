#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "playerdata/DateLogin.h"
#include "playerdata/DateTime.h"
#include "playerdata/JsonFields.h"

enum class LanguageSupport : std::int32_t { text_en = 0 };

// The player's progress kept in the save file. The fields are written in this order;
// gold, gem, gear and the three levels are carried with their large starting values and
// read by nothing (the gem balance lives in the preference store).
class DataGameModel {
public:
    std::string username;
    std::int32_t gold = 10000000;
    std::int32_t gem = 10000;
    std::int32_t gear = 1000;
    std::int32_t hpLevel = 1;
    std::int32_t dmgLevel = 1;
    std::int32_t goldLevel = 1;
    bool isSpeedx2 = false;
    std::int32_t musicVolume = 1;  // 1 on, 0 off
    std::int32_t soundVolume = 1;  // 1 on, 0 off
    bool isEnableVibrate = false;
    LanguageSupport language = LanguageSupport::text_en;
    DateLogin lastLogin;
    std::optional<std::string> playFabLoginCustomID;
    std::optional<std::string> playFabToken;
    std::vector<std::int32_t> listFavoriteSong;
    std::vector<std::int32_t> listUnlockSong{1, 2};  // in the order of unlocking
    DateTime giftCountTime;                          // local time from which the free gift can be claimed again
    DateTime homeAd;                                 // local time from which the home screen's video reward returns
    bool isRatted = false;

    // The members of the save file: the fields above, then "Gold" repeating gold.
    static const JsonFields<DataGameModel>& Fields();
};
