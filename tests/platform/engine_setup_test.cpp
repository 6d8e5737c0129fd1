// Engine::Setup and Engine::Shutdown as a pair: what Setup starts from its description,
// Shutdown takes down to nothing, and Setup after Shutdown starts the engine again.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/RoutineScheduler.h"
#include "platform/World.h"
#include "platform/audio/AudioOutput.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/ServiceBackends.h"

using namespace tw;

namespace {
// A component with work still pending: Start launches a routine that has no end, so an object
// carrying it keeps both an object and a routine alive until something outside takes them down.
class Waiter : public Component {
public:
    int resumed = 0;
    void Start() override { StartRoutine(Wait()); }
    Routine Wait() {
        for (;;) {
            co_await NextFrame{};
            // Counted after the wait, so the routine's first run up to co_await adds nothing and
            // only real resumptions show.
            ++resumed;
        }
    }
};

class EngineSetup : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side out of each other's folder. The
    // folder is removed but not made, so each test starts without a store and one of them can put
    // a file at this very path.
    void SetUp() override {
        mDir = std::filesystem::temp_directory_path() / ("tumblewick-setup-" + std::to_string(::getpid()));
        std::filesystem::remove_all(mDir);
    }
    void TearDown() override {
        // Runs also when an ASSERT has left the test early with the engine still up. Shutdown goes
        // first so that the store is closed before its folder is deleted.
        Engine::Shutdown();
        std::filesystem::remove_all(mDir);
    }
    EngineDesc Desc() const {
        EngineDesc desc = EngineDesc::Defaults();
        desc.dataDir = mDir;
        return desc;
    }
    // All of this is global state that would leak into the next test. 540 by 960 is the screen
    // size without an engine, so a size taken from a description, such as 300 by 500, must have
    // been put back.
    static void ExpectNothingLeft() {
        EXPECT_FALSE(Engine::IsSetUp());
        EXPECT_EQ(Engine::CurrentDisplay(), nullptr);
        EXPECT_EQ(Renderer::Current(), nullptr);
        EXPECT_EQ(World::Get().ObjectCount(), 0u);
        EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
        EXPECT_FALSE(Preferences::IsOpen());
        EXPECT_FALSE(AudioOutput::IsOpen());
        EXPECT_FALSE(Engine::onRender);
        EXPECT_FALSE(Engine::onInput);
        EXPECT_FALSE(Engine::onLateFrame);
        EXPECT_FALSE(Device::IsOffline());
        EXPECT_EQ(Device::ContentUrl(), "");
        EXPECT_EQ(Screen::width, 540);
        EXPECT_EQ(Screen::height, 960);
    }
    std::filesystem::path mDir;
};

TEST_F(EngineSetup, SetupStartsWhatTheDescriptionSaysAndShutdownLeavesNothing) {
    EngineDesc desc = Desc();
    desc.window.width = 300;
    desc.window.height = 500;
    desc.audio = EngineDesc::Audio::Silent;
    desc.offline = true;
    desc.contentUrl = "http://127.0.0.1:9";
    desc.systemLanguage = "French";
    desc.seed = 99;
    desc.surface = EngineDesc::Surface::Null;
    auto ads = std::make_unique<ScriptedAdNetwork>();
    // Taken before the move, which leaves `ads` null. The address alone is compared later, to show
    // that the engine uses this very object.
    const AdNetwork* scripted = ads.get();
    desc.services.ads = std::move(ads);
    std::string error;
    ASSERT_EQ(Engine::Setup(std::move(desc), error), Engine::SetupResult::Started) << error;
    // Drawn straight after Setup, before anything in the test can use up a number, so it is the
    // first value that seed 99 gives.
    const float firstDraw = Random::Value();

    EXPECT_TRUE(Engine::IsSetUp());
    EXPECT_TRUE(Preferences::IsOpen());
    EXPECT_TRUE(std::filesystem::exists(mDir / "prefs.sqlite"));
    EXPECT_TRUE(AudioOutput::IsOpen());
    EXPECT_EQ(&ServiceBackends::Ads(), scripted);
    EXPECT_TRUE(Device::IsOffline());
    EXPECT_EQ(Device::ContentUrl(), "http://127.0.0.1:9");
    EXPECT_EQ(Device::SystemLanguage(), "French");
    EXPECT_EQ(Screen::width, 300);
    EXPECT_EQ(Screen::height, 500);
    ASSERT_NE(Engine::CurrentDisplay(), nullptr);
    // A Null surface still has a display object, which draws to nothing but counts its frames.
    EXPECT_EQ(Engine::CurrentDisplay()->kind(), Display::Kind::None);
    EXPECT_TRUE(Engine::onLateFrame);  // the interface pass
    // The description leaves the step alone, so this is the default fixed one and does not depend
    // on how fast the test runs.
    EXPECT_FLOAT_EQ(Engine::FrameDelta(), 1.0f / 60.0f);
    // Leaves an object and an unfinished routine behind, so the zero counts after Shutdown are its
    // own work.
    GameObject::Create("waiter")->AddComponent<Waiter>();
    for (int i = 0; i < 3; ++i) Engine::Step(Engine::FrameDelta());
    EXPECT_EQ(Engine::CurrentDisplay()->framesDrawn(), 3);

    Engine::Shutdown();
    ExpectNothingLeft();
    Engine::Shutdown();  // a second call finds nothing to do
    ExpectNothingLeft();

    Random::InitState(1);
    std::string again;
    ASSERT_EQ(Engine::Setup(Desc(), again), Engine::SetupResult::Started) << again;
    // Seeding by hand with 99 must restart the sequence that the first description's seed started,
    // whatever the second Setup seeded.
    Random::InitState(99);
    EXPECT_FLOAT_EQ(Random::Value(), firstDraw);  // the same seed gives the same draws
}

// A second run on the same folder: the store opens again with what the first wrote, the
// frame draws, routines run and the defaults apply where the second description says nothing.
TEST_F(EngineSetup, SetupAfterShutdownStartsTheEngineAgain) {
    std::string error;
    EngineDesc first = Desc();
    // Offline and sound are set here and left out of the second description, so a value surviving
    // Shutdown would show in the second run.
    first.offline = true;
    first.audio = EngineDesc::Audio::Silent;
    ASSERT_EQ(Engine::Setup(std::move(first), error), Engine::SetupResult::Started) << error;
    // Only the file in the data folder can carry this over, since Shutdown closes the store
    // between the runs.
    Preferences::SetInt("runs", 1);
    GameObject::Create("waiter")->AddComponent<Waiter>();
    Engine::Step(1.0f / 60.0f);
    Engine::Shutdown();

    EngineDesc second = Desc();
    second.surface = EngineDesc::Surface::Null;
    ASSERT_EQ(Engine::Setup(std::move(second), error), Engine::SetupResult::Started) << error;
    EXPECT_EQ(Preferences::GetInt("runs"), 1);
    EXPECT_FALSE(Device::IsOffline());
    EXPECT_FALSE(AudioOutput::IsOpen());  // the second description asks for no sound
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
    Waiter* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
    for (int i = 0; i < 4; ++i) Engine::Step(Engine::FrameDelta());
    // One less than the steps: the first step goes to starting the routine, which then waits, and
    // steps two to four resume it once each.
    EXPECT_EQ(waiter->resumed, 3);
    EXPECT_EQ(Engine::CurrentDisplay()->framesDrawn(), 4);
}

// A store that cannot open (the data folder is a file) stops the set-up, and nothing it
// had started is left.
TEST_F(EngineSetup, AFailedSetupLeavesNothingStarted) {
    std::filesystem::create_directories(mDir.parent_path());
    // The temporary stream closes at the end of the statement, so a plain file stands where Setup
    // needs a folder.
    std::ofstream(mDir) << "not a folder";
    EngineDesc desc = Desc();
    desc.offline = true;
    desc.audio = EngineDesc::Audio::Silent;
    std::string error;
    EXPECT_EQ(Engine::Setup(std::move(desc), error), Engine::SetupResult::NoPreferenceStore);
    EXPECT_NE(error.find("preference store"), std::string::npos) << error;
    // No Shutdown comes before this: a failing Setup has to undo its own steps.
    ExpectNothingLeft();
}

// An offscreen OpenGL surface closes with its context, and a new one opens and draws.
TEST_F(EngineSetup, AnOffscreenSurfaceOpensAgainAfterShutdown) {
    for (int run = 0; run < 2; ++run) {
        EngineDesc desc = Desc();
        desc.surface = EngineDesc::Surface::Offscreen;
        desc.window.width = 64;
        desc.window.height = 96;
        std::string error;
        const Engine::SetupResult result = Engine::Setup(std::move(desc), error);
        // Only the first run may skip. Once a surface has opened here, NoSurface in the second run
        // means the first was not given back, and the ASSERT below reports it.
        if (run == 0 && result == Engine::SetupResult::NoSurface) GTEST_SKIP() << "no GL context here: " << error;
        ASSERT_EQ(result, Engine::SetupResult::Started) << error;
        ASSERT_NE(Engine::CurrentDisplay()->gl(), nullptr);
        Engine::Step(1.0f / 60.0f);
        PixelImage image;
        EXPECT_TRUE(Engine::CurrentDisplay()->renderer().ReadPixels(image));
        EXPECT_EQ(image.width, 64);
        Engine::Shutdown();
        ExpectNothingLeft();
    }
}

TEST_F(EngineSetup, ARealTimeClockMeasuresTheTimeBetweenFrames) {
    EngineDesc desc = Desc();
    // A step of zero makes FrameDelta measure real time.
    desc.fixedStep = 0;
    std::string error;
    ASSERT_EQ(Engine::Setup(std::move(desc), error), Engine::SetupResult::Started) << error;
    EXPECT_EQ(Engine::FrameDelta(), 0.0f);  // the first frame
    ::usleep(20000);
    // The sleep is 20 ms and the bound 15 ms, which leaves room for timer error. There is no upper
    // bound, as a busy machine may sleep far longer.
    EXPECT_GE(Engine::FrameDelta(), 0.015f);
}
}  // namespace
