/*
 * Checks four platform services through their static calls: the preference store, the address and
 * locale helpers, the random source and pointer input. The preference and pointer tests run on the
 * engine harness, which gives them a data directory and frames to step; the other two need
 * neither. The state behind the calls outlives a single call, so a test closes and reopens the
 * store, or seeds the generator again, to get a known start.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Time.h"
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
    // The values can only come back if this is the same file the store had open before the close.
    ASSERT_TRUE(Preferences::Open(DataDir() / "prefs.sqlite"));
    EXPECT_EQ(Preferences::GetInt("Gold"), 42);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("Name"), "it's \"quoted\"");
    EXPECT_FALSE(Preferences::HasKey("Gone"));
    EXPECT_EQ(Preferences::GetInt("Missing", 7), 7);
    EXPECT_EQ(Preferences::GetInt("Name", 3), 3);  // a string read as an int gives the default
}

// A child process counts up in the store without end and is killed with SIGKILL, which cannot be
// caught, so none of its own cleanup runs. The parent then reopens the file and expects a count no
// lower than the last one.
TEST_F(EngineServices, PreferencesSurviveAKillAtAnyMoment) {
    const auto file = DataDir() / "killed.sqlite";
    // The store is closed here and at the end of each round, so the child opens its own instead of
    // inheriting an open one through the fork.
    Preferences::Close();
    int lastSeen = -1;
    for (int round = 0; round < 6; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences::Open(file);
            for (int i = 0;; ++i) Preferences::SetInt("Counter", Preferences::GetInt("Counter") + 1);
        }
        // The wait grows from 20 ms to 95 ms over the six rounds, so the kill lands at different
        // points of the child's work.
        usleep(20000 + 15000 * round);
        kill(child, SIGKILL);
        // The child must be gone before the parent opens the same file.
        waitpid(child, nullptr, 0);
        ASSERT_TRUE(Preferences::Open(file));
        // The default equals the starting lastSeen, so a kill before the very first write passes.
        // Once a count has been seen, a missing key gives -1 and fails. The check after the loop
        // rules out that no write ever landed.
        const int value = Preferences::GetInt("Counter", -1);
        EXPECT_GE(value, lastSeen);  // never lost, never corrupt
        lastSeen = value;
        Preferences::Close();
    }
    EXPECT_GT(lastSeen, 0);
}

TEST(Device, LoopbackUrlsAndLanguages) {
    EXPECT_TRUE(Device::IsLoopbackUrl("http://127.0.0.1:8080/remote-config.json"));
    EXPECT_TRUE(Device::IsLoopbackUrl("http://localhost/x"));
    EXPECT_TRUE(Device::IsLoopbackUrl("http://[::1]:9000"));
    EXPECT_FALSE(Device::IsLoopbackUrl("https://content.example.org/x"));
    // The host only begins with the loopback address, so comparing prefixes would wrongly accept
    // it.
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
        // The upper bound is excluded, so the draws are 3 to 6; the empty range below gives its
        // own bound back.
        const int r = Random::Range(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
}

// All three events are queued before the first frame. That frame takes the press and the move (x
// is 30) and holds the release back for the second (x is 40), so game code polling once per frame
// sees both edges.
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
    // The drag starts a little after the current time and Moved is a passing phase, so the loop
    // remembers whether a frame showed it.
    bool sawMove = false;
    for (int i = 0; i < 30; ++i) {
        Step();
        if (Input::GetMouseButton(0) && Input::GetTouch(0).phase == TouchPhase::Moved) sawMove = true;
    }
    EXPECT_TRUE(sawMove);
    EXPECT_EQ(Input::mousePosition(), Vector2(300, 500));
}
