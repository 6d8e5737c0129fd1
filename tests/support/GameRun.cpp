/*
 * Runs the game through the shell and parses the report it leaves, from which StoredGems takes its
 * count.
 */
#include "support/GameRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

GameRun GameRun::Simulate(const std::filesystem::path& dataDir, const std::string& args) {
    const std::filesystem::path report =
        std::filesystem::temp_directory_path() / ("tumblewick-report-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(std::hash<std::string>{}(dataDir.string())) + ".json");
    std::error_code ec;
    // A report left from before must go, or a run that writes none would seem to have written it.
    std::filesystem::remove(report, ec);
    // The paths are quoted and so must hold no single quote; `args` stays bare for the shell to
    // split into flags.
    const std::string command = std::string("'") + TW_GAME_BINARY + "' --headless --no-render --data-dir '" +
                                dataDir.string() + "' --report '" + report.string() + "' " + args + " >/dev/null 2>&1";
    GameRun run;
    const int status = std::system(command.c_str());
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(report);
    // With exceptions off, a missing or broken report gives a discarded value, for which
    // is_object() is false.
    run.report = nlohmann::json::parse(in, nullptr, false);
    std::filesystem::remove(report, ec);
    return run;
}

int GameRun::StoredGems(const std::filesystem::path& dataDir) {
    const GameRun run = Simulate(dataDir, "--frames 1");
    return run.report.is_object() ? run.report.value("gems", -1) + run.report.value("gems_in_balls", 0) : -1;
}
