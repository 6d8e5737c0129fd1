/*
 * Steps the popup and widget animations through game time and checks what they show at chosen
 * moments: scale, alpha, active state, the number of completion calls and the isAnimating lock.
 * Each test works on a dimmer and a panel that the fixture builds anew. The popup animations take
 * the lock and give it back when they finish, while the widget scales leave it alone. Blink and
 * ping-pong are routines, so the tests start them on the background and then step time to move
 * them along.
 */
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "play/GameStatics.h"
#include "screens/AnimationHelper.h"
#include "support/GameUiFixture.h"

using namespace tw;

namespace {
class DialogAnimations : public GameUiFixture {
protected:
    // The base SetUp has to run first, since the tagged canvas looked up here must already exist.
    // The panel's object serves as the dialog and also carries the CanvasGroup, so scale and alpha
    // act on the same object.
    void SetUp() override {
        GameUiFixture::SetUp();
        Transform* canvas = GameObject::FindWithTag("Canvas Popup 2")->transform();
        background = UiBuilder::Dimmer(canvas);
        RectTransform* panel = UiBuilder::Rect("Panel", canvas, {0, 0}, {600, 400});
        group = panel->gameObject()->AddComponent<CanvasGroup>();
        dialog = panel->gameObject();
    }
    float Scale() const { return dialog->transform()->localScale().x; }

    Image* background = nullptr;
    CanvasGroup* group = nullptr;
    GameObject* dialog = nullptr;
    // Raised by the callbacks of both show and close, so one full open and close brings it to 2.
    int completions = 0;
};
}  // namespace

TEST_F(DialogAnimations, FullScaleOpenFadesTheBackgroundInFirst) {
    constexpr float speed = 2;
    AnimationHelper::AnimatePopupShowScaleFull(
        nullptr, background, dialog, group, speed, [this] { ++completions; }, 1, true);
    EXPECT_TRUE(GameStatics::Current().isAnimating);
    EXPECT_FLOAT_EQ(Scale(), 0);
    EXPECT_FLOAT_EQ(background->color.a, 0);
    // At speed 2 the background fade lasts 0.125 / 2 = 0.0625 s. The extra 0.01 s steps past its
    // end while staying short of the dialog's own start.
    StepSeconds(0.125f / speed + 0.01f);
    EXPECT_NEAR(background->color.a, 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(Scale(), 0);  // the dialog has not started
    StepSeconds((0.05f + 0.25f + 1.0f) / speed);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(GameStatics::Current().isAnimating);
    EXPECT_FLOAT_EQ(Scale(), 1);

    AnimationHelper::AnimatePopupCloseScaleFull(
        nullptr, background, dialog, group, speed, [this] { ++completions; }, true);
    // Closing runs in the reverse order: the dialog goes first, in 0.3 / 2 = 0.15 s, and then the
    // background fades for 0.0625 s. The callback and the unlock wait for the background, so the
    // count is still 1 here.
    StepSeconds(0.3f / speed + 0.01f);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(background->gameObject()->activeSelf());  // fading out after the dialog
    EXPECT_TRUE(GameStatics::Current().isAnimating);
    EXPECT_EQ(completions, 1);
    StepSeconds(0.125f / speed);
    EXPECT_FALSE(background->gameObject()->activeSelf());
    EXPECT_FALSE(GameStatics::Current().isAnimating);
    EXPECT_EQ(completions, 2);
}

TEST_F(DialogAnimations, FadeOpenAndCloseLockTapsUntilDone) {
    AnimationHelper::AnimatePopupShowFade(nullptr, background, dialog, group, 1, [this] { ++completions; });
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // At speed 1 the open is still locked after 0.3 s and done by 0.36 s, whereas the close below
    // is done by 0.31 s.
    StepSeconds(0.3f);
    EXPECT_TRUE(GameStatics::Current().isAnimating);
    StepSeconds(0.06f);
    EXPECT_FALSE(GameStatics::Current().isAnimating);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    AnimationHelper::AnimatePopupCloseFade(nullptr, background, dialog, group, 1, [this] { ++completions; });
    StepSeconds(0.31f);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(GameStatics::Current().isAnimating);
    EXPECT_EQ(completions, 2);
}

TEST_F(DialogAnimations, WidgetScalesLeaveTheTapLockAlone) {
    struct Case {
        const char* name;
        void (*show)(GameObject*, CanvasGroup*, Vector3, float, AnimationHelper::Callback);
        void (*close)(GameObject*, CanvasGroup*, Vector3, float, AnimationHelper::Callback);
        float fromFactor;
    };
    // An origin other than 1 shows that the scales are relative to the one passed in: "half"
    // starts from (1, 1, 0.5) and "full" from zero, and both end at (2, 2, 1).
    const Vector3 origin(2, 2, 1);
    for (const Case& c : {Case{"half", AnimationHelper::ScaleHalfShow, AnimationHelper::ScaleHalfClose, 0.5f},
                          Case{"full", AnimationHelper::ScaleFullShow, AnimationHelper::ScaleFullClose, 0.0f}}) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's counter and dialog, so the count restarts here. The second
        // case begins with the dialog inactive, as the first close left it.
        completions = 0;
        c.show(dialog, group, origin, 1, [this] { ++completions; });
        EXPECT_EQ(dialog->transform()->localScale(), origin * c.fromFactor);
        EXPECT_FALSE(GameStatics::Current().isAnimating);
        StepSeconds(1.26f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(dialog->transform()->localScale(), origin);
        c.close(dialog, group, origin, 1, [this] { ++completions; });
        StepSeconds(0.31f);
        EXPECT_EQ(completions, 2);
        EXPECT_FALSE(dialog->activeSelf());
        EXPECT_EQ(dialog->transform()->localScale(), origin * c.fromFactor);
    }
}

TEST_F(DialogAnimations, BlinkAlternatesThenStaysOpaque) {
    Image* image = UiBuilder::AddImage(UiBuilder::Rect("Blink", dialog->transform()), "");
    bool done = false;
    background->StartRoutine(AnimationHelper::BlinkUI(image, 0.2f, 1.0f, [&] { done = true; }));
    std::vector<float> alphas;
    // Each alpha is read before the step, so sample i belongs to i * 0.2 s. The fifth step reaches
    // the full 1.0 s, where the image ends opaque and the callback has run.
    for (int i = 0; i < 5; ++i) {
        alphas.push_back(image->color.a);
        StepSeconds(0.2f);
    }
    EXPECT_EQ(alphas, (std::vector<float>{0, 1, 0, 1, 0}));
    EXPECT_TRUE(done);
    EXPECT_EQ(image->color, Color::White());
}

TEST_F(DialogAnimations, PingPongJumpsThenCallsBack) {
    bool done = false;
    background->StartRoutine(
        AnimationHelper::ScalePingPong(dialog, Vector3(1), Vector3(1.5f), 2, 0.4f, [&] { done = true; }));
    // The waits add up: 0.2 s is the middle of the first loop and 0.2 + 0.4 = 0.6 s the middle of
    // the second.
    for (const float wait : {0.2f, 0.4f}) {  // the peaks: halfway through each 0.4 s loop
        StepSeconds(wait);
        EXPECT_NEAR(dialog->transform()->localScale().x, 1.5f, 0.02f);
        EXPECT_FALSE(done);
    }
    // Brings the total to 0.85 s, just past the two loops' 0.8 s.
    StepSeconds(0.25f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(dialog->transform()->localScale().x, 1.0f);
}
