/*
 * Checks the command line at two levels. The parser is called directly for accepted values,
 * defaults and error messages, while the built game is run through a shell for its version line,
 * exit codes and report. A failed parse yields no options and fills the error string, so the tests
 * pass one string in and read it afterwards. The executable tests discard or capture the output
 * and judge the run by its exit status.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/AppOptions.h"

namespace {
// Takes the arguments by value so that a test can write them as a braced list.
std::optional<AppOptions> Parse(std::vector<std::string> args, std::string& error) {
    return AppOptions::Parse(args, error);
}

// Gives the game's exit code, or -1 when it did not exit normally, for example when a signal ended
// it. The arguments pass through the shell unquoted, so none may hold spaces.
int RunGame(const std::string& args) {
    const std::string command = std::string(TW_GAME_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(AppOptions, ParsesEveryFlag) {
    std::string error;
    // Both spellings of a value are covered: a separate argument, as in --seed 7, and one joined
    // by an equals sign, as in --frames=600.
    auto o = Parse({"--headless",
                    "--no-render",
                    "--seed",
                    "7",
                    "--frames=600",
                    "--seconds",
                    "2.5",
                    "--fixed-dt",
                    "0.02",
                    "--window",
                    "720x1280",
                    "--report",
                    "r.json",
                    "--mode",
                    "music",
                    "--song",
                    "3",
                    "--log-level",
                    "debug",
                    "--content-url",
                    "http://127.0.0.1:8080",
                    "--offline",
                    "--gl",
                    "es3",
                    "--version",
                    "--autoplay",
                    "--bot-slips",
                    "0.05",
                    "--levels",
                    "2"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless && o->noRender && o->offline && o->autoplay && o->version && o->windowGiven);
    EXPECT_EQ(o->gl, tw::GlApi::Es3);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(*o->frames, 600);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_EQ(o->mode, "music");
    EXPECT_EQ(o->song, 3);
    EXPECT_FLOAT_EQ(o->botSlips, 0.05f);
    EXPECT_EQ(*o->levels, 2);
}

TEST(AppOptions, BadInputNamesTheFlag) {
    // Each case pairs the arguments with the flag the message must name. For --fixed-dt, 0.00009
    // and 1.01 lie just outside the accepted range of 0.0001 to 1, and 1e-46 is positive but
    // becomes zero when stored as a float.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--seed"}, "--seed"},
        {{"--window", "12"}, "--window"},
        {{"--mode", "endless"}, "--mode"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--bot-slips", "1.5"}, "--bot-slips"},
        {{"--levels", "0"}, "--levels"},
        {{"--bot-slips", "-0.1"}, "--bot-slips"},
        {{"--fixed-dt", "1e-46"}, "--fixed-dt"},
        {{"--fixed-dt", "0.00009"}, "--fixed-dt"},
        {{"--fixed-dt", "1.01"}, "--fixed-dt"},
        {{"--content-url", "ftp://x"}, "--content-url"},
        {{"--headless=yes"}, "--headless"},
        {{"--gl", "vulkan"}, "--gl"},
        {{"--gl"}, "--gl"},
        {{"--language", "Klingon"}, "--language"},
        {{"--language", "Unknown"}, "--language"},
        {{"--show-dialog", "fireworks"}, "--show-dialog"}};
    for (const auto& [args, flag] : cases) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0];
        EXPECT_NE(error.find(flag), std::string::npos) << error;
        // The message has to stay on a single line.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(AppOptions, AShowcaseStartsWhereItsScreenIsUnlessTheModeIsGiven) {
    std::string error;
    EXPECT_EQ(Parse({"--show-dialog", "shop"}, error)->mode, "home");
    EXPECT_EQ(Parse({"--show-dialog", "pause"}, error)->mode, "arcade");
    // The pause dialog alone would select arcade; a mode given explicitly overrides that choice.
    EXPECT_EQ(Parse({"--show-dialog", "pause", "--mode", "music"}, error)->mode, "music");
}

TEST(AppOptions, DefaultsToTheCoreContextAndTheRememberedWindow) {
    std::string error;
    auto o = Parse({}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->gl, tw::GlApi::Core);
    EXPECT_FALSE(o->windowGiven);
}

TEST(GameExecutable, VersionComesFromTheBuild) {
    FILE* out = popen((std::string(TW_GAME_BINARY) + " --version").c_str(), "r");
    ASSERT_NE(out, nullptr);
    char line[128] = {};
    // fgets keeps the line break, which is why the expected text below ends in one.
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
    EXPECT_EQ(pclose(out), 0);
    EXPECT_EQ(std::string(line), std::string("tumblewick ") + TW_APP_VERSION + "\n");
}

TEST(GameExecutable, ExitCodesAndReport) {
    // The process id keeps test runs that overlap from sharing a data folder.
    const std::string dir = std::string(TW_TEST_BINARY_DIR) + "/exe-test-" + std::to_string(::getpid());
    const std::string report = dir + "/r.json";
    EXPECT_EQ(RunGame("--help"), 0);
    // Status 2 stands for a refused command line, whether the flag is unknown or its value is bad.
    EXPECT_EQ(RunGame("--no-such-flag"), 2);
    EXPECT_EQ(RunGame("--frames abc"), 2);
    EXPECT_EQ(RunGame("--gl metal"), 2);
    ASSERT_EQ(RunGame("--headless --no-render --frames 600 --data-dir " + dir + " --report " + report), 0);
    std::ifstream in(report);
    ASSERT_TRUE(in);
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frames"], 600);
    // Headless game time advances by a fixed step and not by the clock: 600 frames make 10
    // seconds, a sixtieth each.
    EXPECT_NEAR(j["game_seconds"].get<double>(), 10.0, 0.01);
    EXPECT_TRUE(j.contains("frame_ms") && j["frame_ms"].contains("p99"));
    EXPECT_TRUE(j["levels"].is_array());
    EXPECT_EQ(j["version"], TW_APP_VERSION);
    std::system(("rm -rf " + dir).c_str());
}

TEST(AppOptions, FixedStepBoundsAreTaken) {
    // Both ends of the range are inclusive; the values just beyond them are among the refused
    // cases above.
    for (const char* step : {"0.0001", "1"}) {
        std::string error;
        EXPECT_TRUE(Parse({"--fixed-dt", step}, error)) << step << ": " << error;
    }
}
