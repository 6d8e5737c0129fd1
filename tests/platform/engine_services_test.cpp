#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundManager.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/ServiceBackends.h"
#include "support/EngineHarness.h"

using namespace tw;

namespace {
class EngineServices : public EngineHarness {};
}  // namespace

TEST_F(EngineServices, PreferencesSurviveReopenAndDefaultWhenAbsent) {
    Preferences::SetInt("Gold", 42);
    Preferences::SetFloat("Volume", 0.25f);
    Preferences::SetString("Name", "it's \"quoted\"");
    Preferences::SetInt("Gone", 1);
    Preferences::DeleteKey("Gone");
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(DataDir() / "prefs.sqlite"));
    EXPECT_EQ(Preferences::GetInt("Gold"), 42);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("Name"), "it's \"quoted\"");
    EXPECT_FALSE(Preferences::HasKey("Gone"));
    EXPECT_EQ(Preferences::GetInt("Missing", 7), 7);
    EXPECT_EQ(Preferences::GetInt("Name", 3), 3);  // a string read as an int gives the default
}

// A child counts up in the store and reports each value once it is set; the parent
// kills it right after a report. The store then holds the last value reported (or the
// one the child was setting), whatever the moment of the kill.
TEST_F(EngineServices, PreferencesSurviveAKillAtAnyMoment) {
    // A kill leaves what the system already has; a power loss keeps only what was
    // synced, so every commit must be (2 is FULL).
    EXPECT_EQ(Preferences::SynchronousLevel(), 2);
    const auto file = DataDir() / "killed.sqlite";
    Preferences::Close();
    int reported = 0;
    for (int round = 0; round < 6; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            if (!Preferences::Open(file)) _exit(1);
            for (int value = Preferences::GetInt("Counter") + 1;; ++value) {
                Preferences::SetInt("Counter", value);
                if (write(pipeEnds[1], &value, sizeof value) != sizeof value) _exit(1);
            }
        }
        close(pipeEnds[1]);
        const int target = reported + 5 + 7 * round;
        int value = 0;
        while (reported < target && read(pipeEnds[0], &value, sizeof value) == sizeof value) reported = value;
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        while (read(pipeEnds[0], &value, sizeof value) == sizeof value) reported = value;  // sent before the kill
        close(pipeEnds[0]);
        ASSERT_GE(reported, target) << "the child stopped counting";

        ASSERT_TRUE(Preferences::Open(file));
        const int stored = Preferences::GetInt("Counter", -1);
        EXPECT_GE(stored, reported) << "round " << round << ": a reported value was lost";
        EXPECT_LE(stored, reported + 1) << "round " << round;
        reported = stored;
        Preferences::Close();
    }
}

TEST(Device, LoopbackUrlsAndLanguages) {
    EXPECT_TRUE(Device::IsLoopbackUrl("http://127.0.0.1:8080/remote-config.json"));
    EXPECT_TRUE(Device::IsLoopbackUrl("http://localhost/x"));
    EXPECT_TRUE(Device::IsLoopbackUrl("http://[::1]:9000"));
    EXPECT_FALSE(Device::IsLoopbackUrl("https://content.example.org/x"));
    EXPECT_FALSE(Device::IsLoopbackUrl("http://127.0.0.1.example.org/"));
    Device::SetOffline(true);
    Device::SetContentUrl("http://127.0.0.1:1");
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
    Device::SetOffline(false);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Device::SetContentUrl("");
    EXPECT_EQ(Device::LanguageFromLocale("fr_FR.UTF-8"), "French");
    EXPECT_EQ(Device::LanguageFromLocale("xx_YY"), "Unknown");
}

TEST(RandomSource, SeededSequencesReplay) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 50; ++i) v.push_back(static_cast<float>(Random::Range(0, 10000)) + Random::Value());
        return v;
    };
    Random::InitState(99);
    const auto first = draw();
    Random::InitState(99);
    EXPECT_EQ(draw(), first);
    for (int i = 0; i < 1000; ++i) {
        const int r = Random::Range(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST_F(EngineServices, PointerPressAndReleaseShowInSeparateFrames) {
    LoadScene("Test", [] {});
    Input::PushDown({10, 20});
    Input::PushMove({30, 20});
    Input::PushUp({40, 20});  // a click shorter than a frame
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 20));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(40, 20));
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);

    input.Drag(Time::time() + 0.05f, {100, 500}, {300, 500}, 0.2f, 4);
    bool sawMove = false;
    for (int i = 0; i < 30; ++i) {
        Step();
        if (Input::GetMouseButton(0) && Input::GetTouch(0).phase == TouchPhase::Moved) sawMove = true;
    }
    EXPECT_TRUE(sawMove);
    EXPECT_EQ(Input::mousePosition(), Vector2(300, 500));
}

// What one run set up, the engine's shutdown takes down, so the next run (or test)
// starts as a fresh process would.
TEST_F(EngineServices, ShutdownClearsEverySystemTheEngineOwns) {
    ASSERT_TRUE(Preferences::IsOpen());
    ASSERT_TRUE(SoundManager::Open(AudioDriver::Silent));
    auto& scripted = ServiceBackends::InstallAds(std::make_unique<ScriptedAdNetwork>());
    Device::SetOffline(true);
    Device::SetContentUrl("http://127.0.0.1:9");
    ASSERT_NE(Resources::Load<TextAsset>("Configs/general"), nullptr);
    Ref<GameObject> object = GameObject::Create("from the run");
    bool rendered = false;
    Engine::onRender = [&rendered] { rendered = true; };
    Step(3);

    Engine::Shutdown();
    EXPECT_FALSE(object);
    EXPECT_FALSE(Preferences::IsOpen());
    EXPECT_FALSE(AudioOutput::IsOpen());
    EXPECT_NE(&ServiceBackends::Ads(), static_cast<AdNetwork*>(&scripted));
    EXPECT_FALSE(Device::IsOffline());
    EXPECT_EQ(Device::ContentUrl(), "");
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Engine::FixedStepCount(), 0u);
    rendered = false;
    Step();
    EXPECT_FALSE(rendered);
    ASSERT_NE(Resources::Load<TextAsset>("Configs/general"), nullptr);
    EXPECT_EQ(Resources::LoadCount("Configs/general"), 1);  // loaded again from the file, not from a cache
    Engine::Shutdown();                                     // a second call finds nothing left to do
    EXPECT_FALSE(Preferences::IsOpen());
}
