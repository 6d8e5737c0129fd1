#pragma once
#include <string>
#include <vector>

#include "LevelSimulation.h"

class DataManager;
class FloorModel;

// The quick first pass of the winnability check, before any level is played: each floor
// of a level is drawn from its class's templates, so a level can be won for every draw
// only when every template of every class it uses leaves the ball a way down (a fixed
// gap the moving ring, at rest, does not cover).
class LevelWinCheck {
public:
    // One line per level that cannot be won, naming the level and the template; the
    // levels that pass go to `playable`, Arcade first, for the bot to play.
    static std::vector<std::string> Run(DataManager& tables, std::vector<LevelSimulation::Level>& playable);
    static bool HasWayDown(const FloorModel& floor);
};
