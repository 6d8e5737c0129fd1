/*
 * Runs tweens on the engine's stepped clock and checks their values, completions and lifetimes;
 * the easing curves and the inline callable are tested without an engine. A typical test starts a
 * tween, chains its options, advances time, then reads the target or a captured variable. Because
 * time moves in whole frames, values in mid-play are compared with a tolerance, and the clock is
 * run a little past the duration before an exact end value is expected.
 */
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/GameObject.h"
#include "platform/InlineFunction.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "support/EngineHarness.h"

using namespace tw;

namespace {
class EngineTweens : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        LoadScene("Test", [] {});
    }
};
}  // namespace

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop ends at InOutSine, so a curve is covered only if its enumerator comes no later than
    // that one.
    for (int e = 0; e <= static_cast<int>(Ease::InOutSine); ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6);
        const float mid = Evaluate(static_cast<Ease>(e), 0.5f);
        // Curves that pull back or overshoot may leave the range 0 to 1, hence the slack of 0.2 on
        // both sides.
        EXPECT_GT(mid, -0.2f);
        EXPECT_LT(mid, 1.2f);
    }
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);   // pulls back first
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
    // Halfway, the in curve gives 0.5 * 0.5 = 0.25 and the out curve mirrors it: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
}

TEST_F(EngineTweens, MoveReachesExactEndAndCompletesOnce) {
    Transform* t = GameObject::Create("t")->transform();
    int completed = 0;
    Tweens::LocalMove(t, {3, -2, 1}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
    StepSeconds(0.25f);
    EXPECT_NE(t->localPosition(), Vector3(3, -2, 1));
    StepSeconds(0.3f);
    // Exact equality is intended: the last update must set the end value itself, with no rounding
    // left over from the overshooting curve.
    EXPECT_EQ(t->localPosition(), Vector3(3, -2, 1));
    // The extra frames would expose a completion that fires again after the end.
    Step(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(EngineTweens, DelayLoopsAndYoyo) {
    std::vector<float> values;
    float value = 0;
    // After the delay, play runs forward from 0.5 to 1.5 s, back until 2.5 s and forward until 3.5
    // s. The delay applies once: repeated before each play, it would leave the value at 10 instead
    // of 5 at the 2.0 s check.
    Tweens::Float(0, 10, 1.0f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .SetLoops(3, LoopType::Yoyo);
    StepSeconds(0.5f);
    EXPECT_NEAR(value, 0.0f, 0.2f);
    StepSeconds(1.0f);  // first play forward ends at 10
    EXPECT_NEAR(value, 10.0f, 0.2f);
    StepSeconds(0.5f);  // halfway back
    EXPECT_NEAR(value, 5.0f, 0.2f);
    StepSeconds(1.6f);  // third play forward, finished exactly
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(EngineTweens, RestartLoopsForeverUntilKilledByTarget) {
    GameObject* go = GameObject::Create("spinner");
    // A loop count of -1 never runs out, so both tweens are still active after several full
    // periods and end only by the kill.
    Tweens::Scale(go->transform(), 2.0f, 0.5f).SetLoops(-1);
    Tweens::RotateBy(go->transform(), {0, 0, -360}, 1.0f).SetLoops(-1);
    StepSeconds(3.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    EXPECT_EQ(Tweens::Kill(go), 2);  // a game object's tweens include its transform's
    Step();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(EngineTweens, IgnoreTimeScaleAndDelayedCall) {
    Time::timeScale = 0.0f;
    bool scaled = false, unscaled = false;
    Tweens::DelayedCall(0.5f, [&] { scaled = true; });
    Tweens::DelayedCall(
        0.5f, [&] { unscaled = true; }, true);
    StepSeconds(0.0f);
    // With the time scale at zero only the call that ignores it can come due; these frames must
    // add up to more than its 0.5 s.
    Step(40);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(unscaled);
}

TEST_F(EngineTweens, TweenOnDestroyedTargetEndsSilently) {
    GameObject* go = GameObject::Create("gone");
    bool completed = false;
    TweenHandle h = Tweens::LocalMoveY(go->transform(), 5, 1.0f).OnComplete([&] { completed = true; }).Handle();
    Step(5);
    // The target goes long before the tween's one second is up. The later frames pass that moment,
    // and the tween must have been dropped, not completed.
    Destroy(go);
    Step(120);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tweens::IsActive(h));
}

TEST_F(EngineTweens, KillWithCompleteJumpsToTheEnd) {
    float v = 0;
    bool done = false;
    TweenHandle h = Tweens::Float(0, 1, 10, [&](float x) { v = x; }).OnComplete([&] { done = true; }).Handle();
    Step(2);
    // Passing true applies the end value through the setter and runs the completion, although only
    // two frames of ten seconds have passed.
    Tweens::Kill(h, true);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_TRUE(done);
}

// A handle has to identify one tween, not the record it lives in. If the old handle still worked,
// the kill would push the second value straight to 1, outside the band checked at the end.
TEST_F(EngineTweens, AnEndedTweensHandleStaysEndedWhenItsRecordIsReused) {
    float first = 0, second = 0;
    const TweenHandle ended = Tweens::Float(0, 1, 0.1f, [&](float x) { first = x; }).Handle();
    StepSeconds(0.2f);
    ASSERT_FALSE(Tweens::IsActive(ended));
    const TweenHandle running = Tweens::Float(0, 1, 1.0f, [&](float x) { second = x; }).Handle();
    EXPECT_NE(running.id, ended.id);
    Tweens::Kill(ended, true);  // must not reach the tween now living in the same record
    EXPECT_TRUE(Tweens::IsActive(running));
    StepSeconds(0.5f);
    EXPECT_GT(second, 0.2f);
    EXPECT_LT(second, 0.8f);
    EXPECT_FLOAT_EQ(first, 1.0f);
}

TEST_F(EngineTweens, AnEndedTweenLetsGoOfItsCaptures) {
    struct Case {
        const char* name;
        bool kill;
    };
    for (const Case c : {Case{"completed", false}, Case{"killed", true}}) {
        SCOPED_TRACE(c.name);
        auto held = std::make_shared<int>(0);
        const TweenHandle h =
            Tweens::Float(0, 1, 0.5f, [held](float) { ++*held; }).OnComplete([held] { *held += 100; }).Handle();
        // Three owners: the local variable, the copy in the setter and the copy in the completion.
        // Once the tween has ended, only the local one may remain.
        EXPECT_EQ(held.use_count(), 3);
        if (c.kill) Tweens::Kill(h);
        StepSeconds(0.6f);
        EXPECT_EQ(held.use_count(), 1);
        // The setter adds one per update and the completion adds 100, so the total tells them
        // apart as long as the half second takes fewer than 100 updates.
        EXPECT_EQ(*held >= 100, !c.kill) << "a killed tween does not complete";
    }
}

TEST_F(EngineTweens, ACompletionCanStartTheNextTweenOnTheSameTarget) {
    Transform* t = GameObject::Create("pulse")->transform();
    int chained = 0;
    // The second tween is started from inside the first one's completion, so adding a tween while
    // another is ending must work. The first ends at 0.2 s and the second near 0.4 s, before the
    // total of 0.55 s.
    Tweens::Scale(t, 2.0f, 0.2f).OnComplete([t, &chained] {
        ++chained;
        Tweens::Scale(t, 1.0f, 0.2f).OnComplete([&chained] { ++chained; });
    });
    StepSeconds(0.25f);
    EXPECT_EQ(chained, 1);
    EXPECT_GT(t->localScale().x, 1.0f);
    StepSeconds(0.3f);
    EXPECT_EQ(chained, 2);
    EXPECT_EQ(t->localScale(), Vector3(1));
}

TEST_F(EngineTweens, AnEmptyCompletionIsNoCompletion) {
    Transform* t = GameObject::Create("t")->transform();
    // Calling an empty std::function throws, so it has to be recognised when it is set or before
    // it is called.
    Tweens::LocalMoveX(t, 2, 0.1f).OnComplete(std::function<void()>());
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 2.0f);
}

TEST(InlineFunction, KeepsSmallCapturesInPlaceAndLargeOnesWorkToo) {
    using Callback = InlineFunction<int(int), 32>;
    struct Small {
        int add;
        int operator()(int x) const { return x + add; }
    };
    struct Large {
        std::array<int, 32> table{};
        std::shared_ptr<int> held;
        int operator()(int x) const { return table[static_cast<std::size_t>(x)] + *held; }
    };
    static_assert(Callback::kFitsInside<Small>);
    // The table alone is larger than the 32 bytes available in place, so this type takes the other
    // storage path.
    static_assert(!Callback::kFitsInside<Large>);

    Callback f;
    EXPECT_FALSE(f);
    f.Emplace(Small{5});
    EXPECT_EQ(f(1), 6);
    auto held = std::make_shared<int>(7);
    Large large;
    large.table[3] = 30;
    large.held = held;
    // Replaces the small callable. Moving hands over the shared pointer, so the count below is 2;
    // a copy would make it 3.
    f.Emplace(std::move(large));
    EXPECT_EQ(f(3), 37);
    EXPECT_EQ(held.use_count(), 2);
    // Resetting must destroy the stored object, which the falling count shows.
    f.Reset();
    EXPECT_FALSE(f);
    EXPECT_EQ(held.use_count(), 1);
    // The cast gives the null a function pointer type, so it arrives as a callable and not as a
    // bare nullptr.
    f.Emplace(static_cast<int (*)(int)>(nullptr));
    EXPECT_FALSE(f) << "a null function pointer leaves it empty";
}
