/*
 * Plays short hand-made clips on real scene objects and checks the transforms, tints and active
 * flags they leave behind. Each clip holds tracks, a track being a child path, a property and
 * timed keys; a state wraps a clip under a name. Most checks move the clock by hand with Advance,
 * so the expected values are plain fractions of a clip's length, while one test runs whole engine
 * frames to cover enabling and time scale. The first test needs no scene and evaluates tracks
 * directly.
 */
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineHarness.h"

using namespace tw;

namespace {
class AnimatorTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        LoadScene("AnimatorTest", [] {});
        floor = GameObject::Create("Floor");
        animator = floor->AddComponent<Animator>();
    }
    GameObject* floor = nullptr;
    Animator* animator = nullptr;
};

// The track list starts empty; the tests fill it through Track before handing the clip to
// AddState.
AnimationClip Clip(const char* name, float length, bool loop) { return AnimationClip{name, length, loop, {}}; }
}  // namespace

TEST(AnimationTrack, InterpolatesLinearlyAndHoldsOutsideItsKeys) {
    AnimationClip clip = Clip("c", 2, false);
    // The keys are listed out of time order on purpose. The cases below hold only if they are
    // evaluated by time: t=1.5 lies between (2,4,0) and (2,0,0), giving (2,2,0).
    clip.Track("", AnimatedProperty::LocalPosition,
               {{2.0f, Vector3(2, 0, 0)}, {0.0f, Vector3(0)}, {1.0f, Vector3(2, 4, 0)}});
    // An on/off property holds its last key and does not blend: it is still 1 at 0.49, turns 0 at
    // exactly 0.5 and is still 0 at 0.99.
    clip.Track("", AnimatedProperty::Active, {{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}});
    const AnimationTrack& move = clip.tracks[0];
    const AnimationTrack& active = clip.tracks[1];
    const struct {
        float time;
        Vector3 position;
        float active;
    } cases[] = {{-1.0f, {0, 0, 0}, 1},         {0.0f, {0, 0, 0}, 1}, {0.25f, {0.5f, 1, 0}, 1},
                 {0.49f, {0.98f, 1.96f, 0}, 1}, {0.5f, {1, 2, 0}, 0}, {0.99f, {1.98f, 3.96f, 0}, 0},
                 {1.5f, {2, 2, 0}, 1},          {3.0f, {2, 0, 0}, 1}};
    for (const auto& c : cases) {
        const Vector4 p = move.Evaluate(c.time);
        EXPECT_NEAR(p.x, c.position.x, 1e-5f) << "t=" << c.time;
        EXPECT_NEAR(p.y, c.position.y, 1e-5f) << "t=" << c.time;
        EXPECT_FLOAT_EQ(active.Evaluate(c.time).x, c.active) << "t=" << c.time;
    }
}

TEST_F(AnimatorTest, PlaySwitchesStateAtOnceAndReportsTheEndOnce) {
    AnimationClip active = Clip("gameplay_floor_active", 1, false);
    active.Track("", AnimatedProperty::LocalPosition, {{0, Vector3(0)}, {1, Vector3(0, -1, 0)}});
    AnimationClip gone = Clip("gameplay_floor_deactive", 0.5f, false);
    gone.Track("", AnimatedProperty::LocalScale, {{0, Vector3(1)}, {0.5f, Vector3(0)}});
    animator->AddState("Active", active);
    animator->AddState("Deactive", gone);
    std::vector<std::string> ended;
    animator->onStateEnd = [&](const std::string& s) { ended.push_back(s); };

    EXPECT_EQ(animator->FirstClipName(), "gameplay_floor_active");
    // An unknown state name is refused with false, and the Play after it still works.
    EXPECT_FALSE(animator->Play("Nope"));
    ASSERT_TRUE(animator->Play("Active"));
    animator->Advance(0.5f);
    EXPECT_NEAR(floor->transform()->localPosition().y, -0.5f, 1e-5f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-5f);

    // Cuts into "Active" halfway. The new state starts from its own time zero, so 0.25 s into a
    // 0.5 s clip gives scale 0.5.
    ASSERT_TRUE(animator->Play("Deactive"));
    EXPECT_EQ(animator->currentStateName(), "Deactive");
    EXPECT_EQ(floor->transform()->localScale(), Vector3(1));
    animator->Advance(0.25f);
    EXPECT_NEAR(floor->transform()->localScale().x, 0.5f, 1e-5f);
    // Runs far past the end (0.25 + 1.0 against a length of 0.5): the last key holds and
    // normalizedTime stops at 1. The further Advance below must not report the end again.
    animator->Advance(1.0f);
    EXPECT_EQ(floor->transform()->localScale(), Vector3(0));
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
    animator->Advance(1.0f);
    EXPECT_EQ(ended, std::vector<std::string>{"Deactive"});
    // The interrupted state never reported an end, and its motion stopped where it was.
    EXPECT_NEAR(floor->transform()->localPosition().y, -0.5f, 1e-5f);
}

TEST_F(AnimatorTest, LoopingClipWrapsAndFinishedClipMovesToItsNextState) {
    AnimationClip spin = Clip("gameplay_diamond_idle", 1, true);
    spin.Track("", AnimatedProperty::LocalEulerAngles, {{0, Vector3(0)}, {1, Vector3(0, 360, 0)}});
    AnimationClip show = Clip("gameplay_boost_show", 0.2f, false);
    show.Track("", AnimatedProperty::LocalScale, {{0, Vector3(0)}, {0.2f, Vector3(1)}});
    // The third argument names the state to follow, here one that is added only on the next line.
    animator->AddState("Show", show, "Idle");
    animator->AddState("Idle", spin);

    animator->Play("Idle");
    // 1.25 s of a 1 s loop leaves a quarter turn, 90 degrees.
    animator->Advance(1.25f);
    EXPECT_NEAR(floor->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-5f);
    EXPECT_TRUE(animator->isPlaying());

    animator->Play("Show");
    // Overshoots the 0.2 s clip, so its last key must be applied before "Idle" takes over. "Idle"
    // has no scale track and leaves the scale at 1.
    animator->Advance(0.3f);
    EXPECT_EQ(floor->transform()->localScale(), Vector3(1));
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(animator->isPlaying());
}

TEST_F(AnimatorTest, DefaultStatePlaysOnEnableWithScaledFrameTime) {
    AnimationClip drop = Clip("drop", 1, false);
    drop.Track("", AnimatedProperty::LocalPosition, {{0, Vector3(0, 2, 0)}, {1, Vector3(0)}});
    GameObject* item = GameObject::Create("Item");
    // Switched off before the component is added, so that the states and defaultState are in place
    // when it is first enabled.
    item->SetActive(false);
    Animator* a = item->AddComponent<Animator>();
    a->AddState("Drop", drop);
    a->defaultState = "Drop";
    EXPECT_EQ(a->currentStateName(), "");
    item->SetActive(true);
    EXPECT_EQ(a->currentStateName(), "Drop");
    // The first key shows at once, before a frame has run.
    EXPECT_FLOAT_EQ(item->transform()->localPosition().y, 2.0f);
    Time::timeScale = 0.5f;
    Step(30, 1.0f / 60.0f);  // half a second of frames, a quarter second of scaled time
    Time::timeScale = 1.0f;
    // A quarter of the way from 2 down to 0 is 1.5.
    EXPECT_NEAR(item->transform()->localPosition().y, 1.5f, 1e-3f);
}

TEST_F(AnimatorTest, ChildPathsSwitchObjectsAndTintEveryRendererBelow) {
    GameObject* pieces = GameObject::Create("Pieces", floor->transform());
    MeshRenderer* a = GameObject::Create("A", pieces->transform())->AddComponent<MeshRenderer>();
    MeshRenderer* b = GameObject::Create("B", pieces->transform())->AddComponent<MeshRenderer>();
    GameObject* diamond = GameObject::Create("Diamond", pieces->transform());
    MeshRenderer* other = GameObject::Create("Elsewhere", floor->transform())->AddComponent<MeshRenderer>();

    AnimationClip vanish = Clip("vanish", 1, false);
    // "Pieces" has no renderer of its own; the fade has to reach A and B beneath it and change
    // only their alpha.
    vanish.Track("Pieces", AnimatedProperty::Alpha, {{0, 1.0f}, {1, 0.0f}});
    vanish.Track("Pieces/Diamond", AnimatedProperty::Active, {{0, 1.0f}, {0.5f, 0.0f}});
    vanish.Track("Elsewhere", AnimatedProperty::Color, {{0, Color(1, 1, 1, 1)}, {1, Color(1, 0, 0, 1)}});
    // This path matches no object. The track must be passed over and not land on the animator's
    // own object, whose scale is checked at the end.
    vanish.Track("Missing/Path", AnimatedProperty::LocalScale, {{0, Vector3(0)}});
    animator->AddState("Deactive", vanish);

    animator->Play("Deactive");
    animator->Advance(0.75f);
    EXPECT_NEAR(a->tint.a, 0.25f, 1e-5f);
    EXPECT_NEAR(b->tint.a, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(a->tint.r, 1.0f);
    EXPECT_FALSE(diamond->activeSelf());
    EXPECT_NEAR(other->tint.g, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(other->tint.r, 1.0f);
    EXPECT_EQ(floor->transform()->localScale(), Vector3(1));
}
