// SIGTERM and SIGINT stop the game in every mode after the frame under way: the quit
// steps run and the report is written, as at the end of any run. A second game started
// on the folder of a running one is refused without touching its files.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {
// Waits until the game opened its log file, which it does once it takes the signals.
bool WaitForLog(const fs::path& dataDir) {
    for (int i = 0; i < 2000; ++i) {
        std::error_code ec;
        if (fs::file_size(dataDir / "tumblewick.log", ec) > 0 && !ec) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
}  // namespace

TEST(GameSignals, EveryModeStopsCleanlyAndWritesItsReport) {
    const struct Case {
        const char* mode;
        int signal;
        const char* name;
    } cases[] = {
        {"--no-render", SIGTERM, "SIGTERM"},
        {"--no-render", SIGINT, "SIGINT"},
        {"--autoplay", SIGTERM, "SIGTERM"},  // drawn offscreen
    };
    const fs::path dir = fs::temp_directory_path() / ("tumblewick-signals-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.name);
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        ChildProcess game({TW_GAME_BINARY, "--headless", c.mode, "--seconds", "36000", "--seed", "3", "--data-dir",
                           (dir / "data").string(), "--report", (dir / "r.json").string()},
                          dir / "stderr");
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(WaitForLog(dir / "data"));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        game.Signal(c.signal);
        EXPECT_EQ(game.Wait(20000), 0);
        std::ifstream in(dir / "r.json");
        const auto report = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(report.is_object());
        EXPECT_EQ(report.value("stopped_by", ""), c.name);
        EXPECT_LT(report.value("game_seconds", 1e9), 36000);
        // Only the quit steps write the reminders.
        EXPECT_TRUE(fs::exists(dir / "data" / "reminders.json"));
    }
    fs::remove_all(dir);
}

TEST(GameSignals, ASecondGameOnTheFolderIsRefusedBeforeTouchingTheLog) {
    const fs::path dir = fs::temp_directory_path() / ("tumblewick-second-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<std::string> args = {TW_GAME_BINARY, "--headless", "--no-render",          "--seconds",
                                           "36000",        "--data-dir", (dir / "data").string()};
    ChildProcess first(args, dir / "first.stderr");
    ASSERT_TRUE(WaitForLog(dir / "data"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto log = [&dir] {
        std::ifstream in(dir / "data" / "tumblewick.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = log();
    EXPECT_EQ(ChildProcess::Run(args, dir / "second.stderr", 20000), 1);
    EXPECT_FALSE(fs::exists(dir / "data" / "tumblewick.log.1"));
    EXPECT_EQ(log().substr(0, before.size()), before);
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(20000), 0);
    fs::remove_all(dir);
}
