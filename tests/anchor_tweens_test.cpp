// The one-off float tween component and its anchored-position launchers: start value
// at start, the end value and removal at the end, time scale ignored when asked,
// frame times clamped, and a zero duration landing on the next frame.
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "screens/AnchorMoves.h"
#include "screens/FloatTween.h"
#include "support/EngineHarness.h"

namespace {
class AnchorTweens : public EngineHarness {
protected:
    // The element starts at (100, 50), and the move tests count on both numbers: one axis is moved
    // and the other must keep its value.
    tw::RectTransform* Element() {
        auto* rect = tw::GameObject::CreateWith<tw::RectTransform>("Element")->transform();
        auto* rt = static_cast<tw::RectTransform*>(rect);
        rt->SetAnchoredPosition({100, 50});
        return rt;
    }
};
}  // namespace

TEST_F(AnchorTweens, AValueRunsFromStartToEndThenTheComponentGoes) {
    tw::GameObject* object = tw::GameObject::Create("Holder");
    std::vector<float> values;
    std::vector<std::string> steps;
    FloatTween* tween = FloatTween::AddTweenAction(
        object, [&](float v) { values.push_back(v); }, {10, 20}, 1.0f);
    tween->onStart = [&] { steps.push_back("start"); };
    tween->onFinish = [&] { steps.push_back("finish"); };
    tween->onDestroy = [&] { steps.push_back("destroy"); };
    Step(1, 0.25f);  // starts (start value), then a quarter of the way
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[0], 10);
    EXPECT_FLOAT_EQ(values[1], 12.5f);
    // Three of these steps bring the elapsed time from 0.25 to the full second, and the fourth
    // leaves a frame for the removal.
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(values.back(), 20);
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "finish", "destroy"}));
    // Only the component goes; the object that held it is still there to be asked.
    EXPECT_EQ(object->GetComponent<FloatTween>(), nullptr);
}

TEST_F(AnchorTweens, TimeScaleIsIgnoredOnlyWhenAskedAndLongFramesAreClamped) {
    // With scaled time standing still, just the tweens told to ignore the scale can advance.
    tw::Time::timeScale = 0;
    float scaled = -1, unscaled = -1, clamped = -1;
    FloatTween::AddTweenAction(
        tw::GameObject::Create("A"), [&](float v) { scaled = v; }, {0, 1}, 1.0f);
    FloatTween::AddTweenAction(
        tw::GameObject::Create("B"), [&](float v) { unscaled = v; }, {0, 1}, 1.0f)
        ->IgnoreTimeScale(true);
    FloatTween* slow = FloatTween::AddTweenAction(
        tw::GameObject::Create("C"), [&](float v) { clamped = v; }, {0, 1}, 1.0f);
    slow->IgnoreTimeScale(true)->clampDeltaTime = 0.1f;
    Step(4, 0.25f);
    // Zero rather than the initial -1: the frozen tween still delivered its start value, then made
    // no progress.
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 1);
    // Each 0.25 s frame counts as at most 0.1 s, so four frames add up to 0.4 of the one-second
    // run.
    EXPECT_FLOAT_EQ(clamped, 0.4f);
    // The scale is static and outlives this test, so it is put back for the ones that follow.
    tw::Time::timeScale = 1;
}

TEST_F(AnchorTweens, ACurveShapesTheValueWithoutClamping) {
    float value = 0;
    FloatTween::AddTweenAction(
        tw::GameObject::Create("Holder"), [&](float v) { value = v; }, {0, 10}, 1.0f, [](float t) { return 2 * t; });
    // Three quarters of the time gives 0.75, the curve doubles it to 1.5, and 0 + 1.5 * 10 = 15
    // lies beyond the end value of 10.
    Step(3, 0.25f);
    EXPECT_FLOAT_EQ(value, 15);
}

TEST_F(AnchorTweens, MoveAnchorKeepsTheOtherAxisAndAZeroDurationLandsNextFrame) {
    tw::RectTransform* rt = Element();
    bool done = false;
    AnchorMoves::MoveAnchorX(rt, 300, 1.0f, [&] { done = true; });
    // Half of the second has passed, so x is halfway from 100 to 300.
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 200);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 50);
    Step(2, 0.25f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 300);

    AnchorMoves::MoveAnchorY(rt, -40, 0);
    // Even with no duration the launcher itself moves nothing; the value changes in the next step.
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 50);
    Step();
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -40);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 300);
}
