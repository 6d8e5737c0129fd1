/*
 * Animates one axis of an interface element's anchored position by a FloatTween on the element's
 * own game object. Both launchers pass through MoveAnchor, which reads the start value at the call
 * and hands the completion to the tween.
 */
#include "screens/AnchorMoves.h"

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"
#include "screens/FloatTween.h"

FloatTween* AnchorMoves::MoveAnchorX(tw::RectTransform* objectRect, float To, float duration,
                                     std::function<void()> onComplete) {
    return MoveAnchor(objectRect, 0, To, duration, std::move(onComplete));
}

FloatTween* AnchorMoves::MoveAnchorY(tw::RectTransform* objectRect, float To, float duration,
                                     std::function<void()> onComplete) {
    return MoveAnchor(objectRect, 1, To, duration, std::move(onComplete));
}

FloatTween* AnchorMoves::MoveAnchor(tw::RectTransform* objectRect, int axis, float To, float duration,
                                    std::function<void()> onComplete) {
    const tw::Vector2 from = objectRect->anchoredPosition();
    tw::Ref<tw::RectTransform> target = objectRect;
    FloatTween* tween = FloatTween::AddTweenAction(
        objectRect->gameObject(),
        [target, axis](float value) {
            // The element can be destroyed while the tween runs, so each step looks it up again
            // and does nothing once it is gone.
            tw::RectTransform* rect = target.Get();
            if (!rect) return;
            // Reading the current position at each step leaves the other axis to whatever else
            // moves it, so an x and a y move can overlap.
            tw::Vector2 position = rect->anchoredPosition();
            position[axis] = value;
            rect->SetAnchoredPosition(position);
        },
        {from[axis], To}, duration);
    tween->onFinish = std::move(onComplete);
    return tween;
}
