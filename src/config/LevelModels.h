#pragma once
#include <string>
#include <vector>

#include "config/GameEnums.h"

// One Arcade level, built on request from the arcade table.
struct ArcadeModel {
    int level = 0;
    int requiredTime = 0;
    int requiredDiamond = 0;
    int diamond = 0;                     // how many diamonds the builder may place
    std::vector<EFloorType> floorTypes;  // the class of each playable floor, top to bottom
};

// One song level, built on request from the music table.
struct MusicModel {
    int level = 0;  // 1-based
    int requiredTime = 0;
    int requiredDiamond = 0;
    int diamond = 0;
    std::string title;       // the title shown to the player
    int price = 0;           // gems; 0 or less: unlocked by a video; -1: may also be gifted
    std::string fileName;    // built-in "Sounds/Music/" + fileName, or the downloaded file
    std::string difficulty;  // "easy", "normal" or "hard"
    Category category = Category::All;
    std::vector<EFloorType> floorTypes;
};
