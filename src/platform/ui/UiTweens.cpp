/*
 * Builds tweens for interface components by giving Tweens a getter, a setter, an end value and a
 * duration. The component is also passed as the tween's target. The lambdas capture it as a raw
 * pointer, so it must stay alive for as long as the tween runs.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace tw {

Tween& UiTweens::AnchoredPosition(RectTransform* rt, Vector2 to, float duration) {
    return Tweens::To<Vector2>(
        rt, [rt] { return rt->anchoredPosition(); }, [rt](const Vector2& v) { rt->SetAnchoredPosition(v); }, to,
        duration);
}

Tween& UiTweens::AnchoredPositionX(RectTransform* rt, float to, float duration) {
    return Tweens::To<float>(
        rt, [rt] { return rt->anchoredPosition().x; },
        [rt](const float& x) {
            // Reads y afresh at each step instead of keeping the starting one, so a tween of the
            // other axis can run at the same time.
            rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
        },
        to, duration);
}

Tween& UiTweens::AnchoredPositionY(RectTransform* rt, float to, float duration) {
    return Tweens::To<float>(
        rt, [rt] { return rt->anchoredPosition().y; },
        [rt](const float& y) {
            rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
        },
        to, duration);
}

Tween& UiTweens::SizeDelta(RectTransform* rt, Vector2 to, float duration) {
    return Tweens::To<Vector2>(
        rt, [rt] { return rt->sizeDelta(); }, [rt](const Vector2& v) { rt->SetSizeDelta(v); }, to, duration);
}

Tween& UiTweens::ColorTo(Graphic* graphic, Color to, float duration) {
    // Writes all four channels, so it competes with a Fade running on the same graphic.
    return Tweens::ColorTo(
        graphic, [graphic] { return graphic->color; }, [graphic](const Color& c) { graphic->color = c; }, to, duration);
}

Tween& UiTweens::Fade(Graphic* graphic, float alpha, float duration) {
    // Touches alpha alone; the red, green and blue set elsewhere stay.
    return Tweens::Alpha(
        graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, alpha, duration);
}

Tween& UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
    return Tweens::Alpha(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration);
}

Tween& UiTweens::FillAmount(Image* image, float to, float duration) {
    return Tweens::To<float>(
        image, [image] { return image->fillAmount(); }, [image](const float& v) { image->SetFillAmount(v); }, to,
        duration);
}

}  // namespace tw
