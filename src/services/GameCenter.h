#pragma once
#include <cstdint>
#include <vector>

#include "foundation/Singleton.h"

// The achievements reported to the platform's game services.
enum class AchievementNames : std::int32_t { Play100levels = 0, Unlock10balls = 1, Unlock20songs = 2, Get25stars = 3 };

// The game's connection to the platform's game services (leaderboard and achievements).
// The platform side (sign-in, unlocks, their screens) is not connected yet: a
// submission is remembered and goes no further, and no achievement is marked unlocked.
class GameCenter : public Singleton<GameCenter> {
public:
    void SubmitAchievement(AchievementNames name);

    // Every SubmitAchievement call of this component, oldest first.
    const std::vector<AchievementNames>& SubmittedAchievements() const { return _submittedAchievements; }

private:
    std::vector<AchievementNames> _submittedAchievements;
};
