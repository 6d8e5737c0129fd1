#pragma once
#include <cstdint>

// What is played: the mode of a play.
enum class EGameMode : std::int32_t { Arcade = 0, Endless = 1, Music = 2 };

// Difficulty classes chosen by the level tables (0 to 8), and the first and last floor
// of every tower, which have built-in templates.
enum class EFloorType : std::int32_t {
    VeryEasy = 0,
    Easy = 1,
    Medium = 2,
    MediumBigObstacle = 3,
    MediumMovableObstacle = 4,
    Hard = 5,
    HardBigObstacle = 6,
    HardMovableObstacle = 7,
    Nightmare = 8,
    Start = 9,
    End = 10,
};

// The code of one slot of a floor ring. There is no member 4.
enum class EPieceType : std::int32_t {
    Empty = 0,
    White = 1,
    WhiteDiamond = 2,
    WhiteBoost = 3,
    Red = 5,
    RedSpike = 6,
    RedWall = 7,
};

enum class EBallState : std::int32_t { Jumping = 0, ReJumping = 1, Falling = 2, Boosting = 3, Die = 4 };

enum class EFloorState : std::int32_t { Active = 0, Inactive = 1 };

// The song list's tabs.
enum class Category : std::int32_t { All = 0, Favorite = 1, EDM = 2 };
