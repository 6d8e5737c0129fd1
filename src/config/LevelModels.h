#pragma once
#include <string>
#include <vector>

#include "config/GameEnums.h"

// One Arcade level, built on request from the arcade table.
struct ArcadeModel {
    int Level = 0;
    int requiredTime = 0;
    int requiredDiamond = 0;
    int Diamond = 0;                     // how many diamonds the builder may place
    std::vector<EFloorType> floorTypes;  // the class of each playable floor, top to bottom
};

// One song level, built on request from the music table.
struct MusicModel {
    int Level = 0;  // 1-based
    int requiredTime = 0;
    int requiredDiamond = 0;
    int Diamond = 0;
    std::string Title;       // the title shown to the player
    int Price = 0;           // gems; 0 or less: unlocked by a video; -1: may also be gifted
    std::string FileName;    // built-in "Sounds/Music/" + FileName, or the downloaded file
    std::string Difficulty;  // "easy", "normal" or "hard"
    Category category = Category::All;
    std::vector<EFloorType> floorTypes;
};
