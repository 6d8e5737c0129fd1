#pragma once
#include "platform/Tween.h"

namespace tw {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of interface values, on top of Tweens::To. Each is targeted at the
// component it changes, so Tweens::Kill on it (or on its object) cancels it.
class UiTweens {
public:
    static Tween& AnchoredPosition(RectTransform* rt, Vector2 to, float duration);
    static Tween& AnchoredPositionX(RectTransform* rt, float to, float duration);
    static Tween& AnchoredPositionY(RectTransform* rt, float to, float duration);
    static Tween& SizeDelta(RectTransform* rt, Vector2 to, float duration);
    // Colour or alpha of an image or a text.
    static Tween& ColorTo(Graphic* graphic, Color to, float duration);
    static Tween& Fade(Graphic* graphic, float alpha, float duration);
    static Tween& Fade(CanvasGroup* group, float alpha, float duration);
    static Tween& FillAmount(Image* image, float to, float duration);
};

}  // namespace tw
