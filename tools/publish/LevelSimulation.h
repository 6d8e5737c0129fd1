#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "config/GameEnums.h"

// Plays levels with the game's own play scene and the bot making no slips (LevelTrial),
// spread over worker processes: copies of the publishing program, each with a scratch
// data folder of its own, since the engine is one per process.
class LevelSimulation {
public:
    struct Level {
        EGameMode mode = EGameMode::Arcade;
        int number = 0;
    };
    // "arcade level 12", "song level 3".
    static std::string Name(const Level& level);
    // How a level is passed to a worker: "a12", "m3".
    static std::string Token(const Level& level);
    static std::optional<Level> FromToken(const std::string& token);

    // One line per level the bot does not win, naming the level and how it went, after
    // playing `levels` in `jobs` copies of `program` (started with --play-levels).
    static std::vector<std::string> Run(const std::filesystem::path& program, const std::filesystem::path& root,
                                        const std::vector<Level>& levels, int jobs);
    // A worker's part: plays each level of `tokens` in turn and writes "<token> won" or
    // "<token> lost <how>" for each to `out`; 2 for a token that names no level.
    static int Work(const std::filesystem::path& root, const std::vector<std::string>& tokens, std::ostream& out);
};
