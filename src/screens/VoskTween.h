#pragma once
#include <functional>

class VoskTweenAction;
namespace tw {
class RectTransform;
}

// Launchers of VoskTweenAction for an interface element's anchored position. A
// duration of 0 puts the element in place on the next frame.
class VoskTween {
public:
    static VoskTweenAction* MoveAnchorX(tw::RectTransform* objectRect, float To, float duration,
                                        std::function<void()> onComplete = {});
    static VoskTweenAction* MoveAnchorY(tw::RectTransform* objectRect, float To, float duration,
                                        std::function<void()> onComplete = {});

private:
    static VoskTweenAction* _MoveAnchor(tw::RectTransform* objectRect, int axis, float To, float duration,
                                        std::function<void()> onComplete);
};
