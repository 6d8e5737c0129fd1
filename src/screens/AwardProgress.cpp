/*
 * Turns the game's saved progress into one row per achievement of GameServicesManager. All asks
 * Have for the raw count, then combines it with the stored unlock flag.
 */
#include "screens/AwardProgress.h"

#include <algorithm>

#include "config/DataManager.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"
#include "screens/SongUnlocks.h"

int AwardProgress::MusicStars() {
    DataManager& data = Data();
    int stars = 0;
    for (int song = 1, last = data.MusicHighestLevel(); song <= last; ++song) stars += data.GetMusicStar(song);
    return stars;
}

int AwardProgress::Have(AchievementNames name) {
    DataManager& data = Data();
    switch (name) {
    case AchievementNames::Play100levels: return data.ArcadePassedLevel();
    case AchievementNames::Unlock10balls: {
        int owned = 0;
        // Balls are numbered from 1, so the last one is BallCount itself.
        for (int ball = 1; ball <= DataManager::BallCount; ++ball) owned += data.IsBallBought(ball) ? 1 : 0;
        return owned;
    }
    case AchievementNames::Unlock20songs: return static_cast<int>(SongUnlocks::List().size());
    case AchievementNames::Get25stars: return MusicStars();
    }
    // A name with no counter above counts as no progress.
    return 0;
}

std::vector<AwardProgress::Row> AwardProgress::All() {
    std::vector<Row> rows;
    for (const GameServicesManager::Achievement& achievement : GameServicesManager::Achievements()) {
        const int have = Have(achievement.name);
        const bool confirmed =
            DataHelper::GetBool(PrefKeys::AchievementUnlocked(GameServicesManager::Name(achievement.name)));
        // The shown count stops at the goal: 27 stars of 25 read as 25. A stored unlock keeps the
        // row done even if the count is lower.
        rows.push_back({achievement, std::min(have, achievement.goal), confirmed || have >= achievement.goal});
    }
    return rows;
}
