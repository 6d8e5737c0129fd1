// The game as a host runs it: Begin, one Frame per frame while it says to go on, End.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "platform/Time.h"

namespace {
namespace fs = std::filesystem;

class GameFrames : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tumblewick-frames-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    GameApp App(const std::string& frames) {
        std::string error;
        auto options = AppOptions::Parse(
            {"--headless", "--no-render", "--offline", "--seed", "1", "--data-dir", dir.string(), "--frames", frames},
            error);
        EXPECT_TRUE(options) << error;
        return GameApp(std::move(*options), GameApp::Clock::now());
    }
    fs::path dir;
};

// Every call that says to go on was one engine frame; the call that says stop ran the
// last one, and calls after it run none.
TEST_F(GameFrames, EachFrameCallStepsOnceUntilTheRunIsOver) {
    GameApp app = App("5");
    ASSERT_TRUE(app.Begin());
    int goOn = 0;
    while (app.Frame()) ++goOn;
    EXPECT_EQ(goOn, 4);
    EXPECT_EQ(tw::Time::frameCount(), 5u);
    EXPECT_FALSE(app.Frame());
    EXPECT_EQ(tw::Time::frameCount(), 5u);
    EXPECT_EQ(app.End(), 0);
    EXPECT_EQ(app.End(), 0);  // the run ended once
}
}  // namespace
