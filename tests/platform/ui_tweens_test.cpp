/*
 * Starts six half-second tweens together on a box and its label, looks at the values on the way
 * and again after the end, then cancels two new ones through their game object. Time advances by
 * StepSeconds, so where a check stands between the steps decides what it sees.
 */
#include "platform/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "support/UiFixture.h"

using namespace tw;

namespace {
class UiTweening : public UiFixture {};

// Takes its bounds in either order, so it serves rising and falling values. Both ends are left
// out: a value that has not moved, or has already arrived, fails.
bool Between(float value, float a, float b) { return value > std::min(a, b) && value < std::max(a, b); }
}  // namespace

TEST_F(UiTweening, InterfaceValuesTweenToTheirTargets) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("box", canvas->transform(), {0, 0}, {9, 23});
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0);
    CanvasGroup* group = rt->gameObject()->AddComponent<CanvasGroup>();
    Text* label = MakeRect("label", rt)->gameObject()->AddComponent<Text>();

    UiTweens::AnchoredPosition(rt, {100, 50}, 0.5f);
    UiTweens::SizeDelta(rt, {9, 53}, 0.5f);
    UiTweens::ColorTo(image, Color(1, 0, 0, 1), 0.5f);
    UiTweens::FillAmount(image, 1, 0.5f);
    UiTweens::Fade(group, 0, 0.5f);
    UiTweens::Fade(label, 0.25f, 0.5f);
    StepSeconds(0.25f);
    EXPECT_TRUE(Between(rt->anchoredPosition().x, 0, 100));
    EXPECT_TRUE(Between(rt->sizeDelta().y, 23, 53));
    EXPECT_TRUE(Between(image->color.g, 1, 0));
    EXPECT_TRUE(Between(image->fillAmount(), 0, 1));
    EXPECT_TRUE(Between(group->alpha, 1, 0));
    EXPECT_TRUE(Between(label->color.a, 1, 0.25f));
    // 0.25 and 0.3 make 0.55 seconds, past the length of 0.5, so the values must rest on their
    // targets without overshooting.
    StepSeconds(0.3f);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(100, 50));
    EXPECT_EQ(rt->sizeDelta(), Vector2(9, 53));
    EXPECT_EQ(image->color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(label->color.a, 0.25f);

    // Cancelling by the object stops the tweens on its interface components.
    UiTweens::AnchoredPositionY(rt, 500, 1.0f);
    UiTweens::Fade(group, 1, 1.0f);
    StepSeconds(0.2f);
    // Only the two tweens just started are counted; the six earlier ones have ended.
    EXPECT_EQ(Tweens::Kill(rt->gameObject()), 2);
    const Vector2 stopped = rt->anchoredPosition();
    StepSeconds(1.0f);
    EXPECT_EQ(rt->anchoredPosition(), stopped);
    EXPECT_EQ(rt->anchoredPosition().x, 100);
}
