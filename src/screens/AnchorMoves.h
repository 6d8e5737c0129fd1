#pragma once
#include <functional>

class FloatTween;
namespace tw {
class RectTransform;
}

// Launchers of FloatTween for an interface element's anchored position. A
// duration of 0 puts the element in place on the next frame.
class AnchorMoves {
public:
    static FloatTween* MoveAnchorX(tw::RectTransform* objectRect, float To, float duration,
                                   std::function<void()> onComplete = {});
    static FloatTween* MoveAnchorY(tw::RectTransform* objectRect, float To, float duration,
                                   std::function<void()> onComplete = {});

private:
    static FloatTween* MoveAnchor(tw::RectTransform* objectRect, int axis, float To, float duration,
                                  std::function<void()> onComplete);
};
