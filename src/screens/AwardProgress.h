#pragma once
#include <vector>

#include "services/GameServicesManager.h"

// How far the player is with each achievement, counted from what the game keeps:
// Arcade levels passed, balls owned, songs unlocked, stars won in Music.
class AwardProgress {
public:
    struct Row {
        GameServicesManager::Achievement achievement;
        int have = 0;  // at most the goal
        bool done = false;
    };
    static std::vector<Row> All();
    static int Have(AchievementNames name);
    // The stars of every song level up to the highest one.
    static int MusicStars();
};
