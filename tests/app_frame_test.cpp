// The game as a host runs it: Begin, one Frame per frame while it says to go on, End.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "support/LogCapture.h"

namespace {
namespace fs = std::filesystem;

class ThrowsInUpdate : public tw::Component {
    void Update() override { throw std::runtime_error("broken in a frame"); }
};

class ThrowsInRoutine : public tw::Component {
    void Start() override { StartRoutine(Broken()); }
    tw::Routine Broken() {
        co_await tw::NextFrame{};
        throw std::runtime_error("broken in a routine");
    }
};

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

// One policy for an error that escapes game code, wherever it is thrown: the frame
// says stop, the one error line names it, and the run ends with status 4.
TEST_F(GameFrames, AnErrorInAFrameARoutineOrACallbackEndsTheRunWithStatusFour) {
    const struct {
        const char* where;
        void (*plant)();
    } cases[] = {
        {"frame", [] { tw::GameObject::Create("broken")->AddComponent<ThrowsInUpdate>(); }},
        {"routine", [] { tw::GameObject::Create("broken")->AddComponent<ThrowsInRoutine>(); }},
        {"callback", [] { tw::Tweens::DelayedCall(0.05f, [] { throw std::runtime_error("broken in a callback"); }); }},
    };
    for (const auto& c : cases) {
        LogCapture log;
        GameApp app = App("100");
        ASSERT_TRUE(app.Begin()) << c.where;
        c.plant();
        int frames = 0;
        while (app.Frame()) ++frames;
        EXPECT_LT(frames, 10) << c.where;
        EXPECT_EQ(app.End(), 4) << c.where;
        const std::string line = std::string("[GameApp] Run(): stopped: broken in a ") + c.where;
        EXPECT_EQ(std::count_if(log.errors.begin(), log.errors.end(),
                                [&](const std::string& error) { return error.find(line) != std::string::npos; }),
                  1)
            << c.where;
    }
}
}  // namespace
