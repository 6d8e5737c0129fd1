#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

// Runs the game binary built beside the tests, in simulation, and reads its report.
struct GameRun {
    int exitStatus = -1;  // -1 when it did not exit by itself
    nlohmann::json report;
    std::string output;  // what the run wrote to its standard output and error

    // The gems of the run's report, with those spent on balls in the shop (a purchase moves
    // gems, it loses none); -1 when the run wrote no report.
    int Gems() const;

    // `args` follow "--headless --no-render --data-dir DIR --report FILE"; the report
    // goes to a temporary file outside the data folder.
    static GameRun Simulate(const std::filesystem::path& dataDir, const std::string& args);
    // The gems the store in `dataDir` holds (as Gems()), read by a one-frame run.
    static int StoredGems(const std::filesystem::path& dataDir);
};
