/*
 * Runs the game through the shell in a process of its own, then gathers its exit status, its
 * report and its output into one GameRun.
 */
#include "support/GameRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

GameRun GameRun::Simulate(const std::filesystem::path& dataDir, const std::string& args) {
    const std::string scratch =
        (std::filesystem::temp_directory_path() / ("tumblewick-report-" + std::to_string(::getpid()) + "-" +
                                                   std::to_string(std::hash<std::string>{}(dataDir.string()))))
            .string();
    const std::string report = scratch + ".json", output = scratch + ".out";
    std::error_code ec;
    // A report left by an earlier run on the same folder would otherwise pass for this run's when
    // the game writes none.
    std::filesystem::remove(report, ec);
    const std::string command = std::string("'") + TW_GAME_BINARY + "' --headless --no-render --data-dir '" +
                                dataDir.string() + "' --report '" + report + "' " + args + " >'" + output + "' 2>&1";
    GameRun run;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 3 arrives as 768
    // and has to be unpacked.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(report);
    // Parsing without exceptions turns a missing or broken report into a discarded value, which is
    // no object, so Gems() answers -1.
    run.report = nlohmann::json::parse(in, nullptr, false);
    std::ifstream said(output);
    run.output.assign(std::istreambuf_iterator<char>(said), {});
    std::filesystem::remove(report, ec);
    std::filesystem::remove(output, ec);
    return run;
}

int GameRun::Gems() const {
    // A report with 40 gems and 10 gems_in_balls gives 50.
    return report.is_object() ? report.value("gems", -1) + report.value("gems_in_balls", 0) : -1;
}

int GameRun::StoredGems(const std::filesystem::path& dataDir) { return Simulate(dataDir, "--frames 1").Gems(); }
