#pragma once
#include <string>
#include <vector>

class DataManager;
class FloorModel;

// Whether a ball with no slips wins every level: each floor of a level is drawn from its
// class's templates, so a level is won for every draw only when every template of every
// class it uses leaves the ball a way down (a fixed gap the moving ring, at rest, does
// not cover).
class LevelWinCheck {
public:
    // One line per level that cannot be won, naming the level and the template.
    static std::vector<std::string> Run(DataManager& tables);
    static bool HasWayDown(const FloorModel& floor);
};
