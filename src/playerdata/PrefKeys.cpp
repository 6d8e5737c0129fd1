/*
 * Builds the preference keys that end in a number or a name, such as "ball_3" for BallOwned(3);
 * values stored under a key become unreachable if its prefix changes.
 */
#include "playerdata/PrefKeys.h"

namespace PrefKeys {

std::string BallOwned(int ballId) { return "ball_" + std::to_string(ballId); }

std::string MusicStars(int songLevel) { return "Musiclevel_" + std::to_string(songLevel); }

std::string BestScoreMusic(int songLevel) { return "best_score_music_" + std::to_string(songLevel); }

std::string AchievementUnlocked(std::string_view achievementName) {
    return AchievementPrefix + std::string(achievementName);
}

std::string TableVersion(std::string_view tableName) { return "ver_" + std::string(tableName); }

}  // namespace PrefKeys
