/*
 * Starts coroutine routines on a component and steps frames by hand to check when each resumes,
 * how it ends and where its errors go. StartRoutine runs a routine at once up to its first wait,
 * and later frames carry it on from there. The routines report through logs and counters that the
 * test owns and passes by reference, so the expected values follow from the number and length of
 * the frames stepped.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/RoutineScheduler.h"
#include "platform/Time.h"
#include "support/EngineHarness.h"

using namespace tw;

namespace {
// Adds nothing to Component; it only gives the routines an owner that can be deactivated or
// destroyed.
class Host : public Component {};

class EngineRoutines : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        LoadScene("Test", [] {});
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

// The tag is taken by value because the coroutine keeps its own copy across the wait, while a
// reference to a temporary would dangle. The log is a reference and must outlive the routine.
Routine Mark(std::vector<std::string>& log, std::string tag, float seconds) {
    log.push_back(tag + ":start");
    co_await WaitForSeconds(seconds);
    log.push_back(tag + ":end");
}

Routine MarkRealtime(std::vector<std::string>& log, float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    log.push_back("realtime");
}

Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer:start");
    co_await Mark(log, "inner", 0.5f);
    co_await NextFrame{};
    log.push_back("outer:end");
}

// Ticks once inside StartRoutine and then once per frame, so after n frames the count is n + 1.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

// Throws in the frame numbered framesFirst; with 0 there is no wait before the throw, so it
// happens inside StartRoutine.
Routine Fail(int framesFirst) {
    for (int i = 0; i < framesFirst; ++i) co_await NextFrame{};
    throw std::runtime_error("the routine broke");
}

Routine CatchTheFailure(std::vector<std::string>& log) {
    try {
        co_await Fail(1);
    } catch (const std::runtime_error& error) {
        log.push_back(error.what());
    }
    // Stands after the handler because C++ allows no co_await inside a catch block.
    co_await NextFrame{};
    log.push_back("went on");
}
}  // namespace

// The one error policy: an error no routine catches is a fault and leaves the frame
// (so a test that meets one fails, and the game stops on it); only its own routine ends.
TEST_F(EngineRoutines, AnUncaughtErrorLeavesTheFrameAndEndsOnlyItsRoutine) {
    int ticks = 0;
    // Fail(2) reaches its second wait in the first frame and throws in the second, the one stepped
    // inside the try.
    const RoutineHandle failing = host->StartRoutine(Fail(2));
    host->StartRoutine(Forever(ticks));
    Step(1);
    try {
        Step(1);
        ADD_FAILURE() << "the routine's error did not leave the frame";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "the routine broke");
    }
    EXPECT_FALSE(RoutineScheduler::Get().IsRunning(failing));
    // Read after the failing frame, so the check does not depend on whether the other routine had
    // its turn in that frame.
    const int before = ticks;
    Step(2);
    EXPECT_EQ(ticks, before + 2);
    EXPECT_EQ(RoutineScheduler::Get().Count(), 1u);
}

TEST_F(EngineRoutines, AnErrorBeforeTheFirstWaitLeavesStartRoutine) {
    EXPECT_THROW(host->StartRoutine(Fail(0)), std::runtime_error);
    Step(1);
    EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

// A routine that awaits another may catch its error: that one is handled, not a fault.
TEST_F(EngineRoutines, ACallerMayCatchTheErrorOfTheRoutineItAwaits) {
    std::vector<std::string> log;
    host->StartRoutine(CatchTheFailure(log));
    // Enough for the frame that Fail waits and the one awaited after the catch.
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"the routine broke", "went on"}));
    EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

TEST_F(EngineRoutines, ScaledWaitFollowsTimeScaleAndRealtimeWaitDoesNot) {
    std::vector<std::string> log;
    Time::timeScale = 0.5f;
    host->StartRoutine(Mark(log, "scaled", 1.0f));
    host->StartRoutine(MarkRealtime(log, 1.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"scaled:start"}));  // runs to its first wait at once
    Step(63, 1.0f / 60.0f);                                      // 1.05 s real, 0.525 s scaled
    EXPECT_EQ(log, (std::vector<std::string>{"scaled:start", "realtime"}));
    // 125 frames in all: about 2.08 s real, which at half speed is 1.04 s scaled.
    Step(62, 1.0f / 60.0f);  // past 1 s scaled
    EXPECT_EQ(log, (std::vector<std::string>{"scaled:start", "realtime", "scaled:end"}));
}

TEST_F(EngineRoutines, NestedRoutineResumesItsCaller) {
    std::vector<std::string> log;
    host->StartRoutine(Outer(log));
    StepSeconds(0.4f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer:start", "inner:start"}));
    StepSeconds(0.2f);
    // The inner wait of 0.5 s ends within the 0.6 s stepped so far; this frame leaves room for the
    // caller's own NextFrame.
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer:start", "inner:start", "inner:end", "outer:end"}));
    EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

TEST_F(EngineRoutines, WaitUntilAndEndOfFrame) {
    bool flag = false;
    std::vector<std::string> log;
    // State comes in as parameters because those are kept in the coroutine's frame; captures would
    // stay in the lambda object, which would then have to outlive the routine.
    auto waiter = [](bool& f, std::vector<std::string>& l) -> Routine {
        co_await WaitUntil([&f] { return f; });
        l.push_back("until");
        co_await EndOfFrame{};
        l.push_back("eof");
    };
    host->StartRoutine(waiter(flag, log));
    Step(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    // One frame is enough for both: the predicate is found true during it, and the end-of-frame
    // wait completes at the end of the same frame.
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"until", "eof"}));
}

TEST_F(EngineRoutines, StopOneStopAllAndStopWithOwner) {
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = host->StartRoutine(Forever(a));
    host->StartRoutine(Forever(b));
    Step(2);
    host->StopRoutine(ha);
    Step(2);
    // One tick at the start and two from the frames before the stop; b runs two frames longer and
    // reaches 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    host->StopAllRoutines();
    Step(2);
    EXPECT_EQ(b, 5);

    host->StartRoutine(Forever(c));
    host->gameObject()->SetActive(false);  // deactivation stops the owner's routines
    Step(2);
    // Only the tick from StartRoutine, as the owner was inactive before the first frame.
    EXPECT_EQ(c, 1);
    host->gameObject()->SetActive(true);
    host->StartRoutine(Forever(c));
    Destroy(host->gameObject());
    Step(3);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

TEST_F(EngineRoutines, RoutineMayStopItselfWhileRunning) {
    int ticks = 0;
    // Stops itself during its first run, while StartRoutine is still on the stack. The body goes
    // on to its next wait and is never resumed, so the second increment is not reached.
    auto selfStopping = [](Host* h, int& t) -> Routine {
        ++t;
        h->StopAllRoutines();
        co_await NextFrame{};
        ++t;
    };
    host->StartRoutine(selfStopping(host, ticks));
    Step(3);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

TEST_F(EngineRoutines, StoppingAWaitReleasesItsPredicateBeforeTheRoutinesFrame) {
    // The predicate's last owner reads a local of the routine as it goes away; with the
    // frame freed first that read would touch freed memory (the sanitizer build catches it).
    struct Probe {
        const int* local;
        int* seen;
        ~Probe() { *seen = *local; }
    };
    int seen = 0;
    auto waiter = [](int& s) -> Routine {
        int local = 42;
        // std::function needs a callable it can copy, so the probe is held through a shared
        // pointer: copies of the predicate share one probe, which goes with the last of them.
        std::function<bool()> never = [probe = std::make_shared<Probe>(Probe{&local, &s})] { return false; };
        co_await WaitUntil(std::move(never));
    };
    host->StartRoutine(waiter(seen));
    Step(2);
    host->StopAllRoutines();
    EXPECT_EQ(seen, 42);
}
