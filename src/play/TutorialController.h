#pragma once
#include "foundation/Singleton.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace tw {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace tw

// The swipe hint of the play scene: a hand sliding left and right between two
// blinking arrows over a pulsing ring. Shown at once the very first time, later after
// 5 idle seconds of each level; any press, or a turning key, hides it.
class TutorialController : public Singleton<TutorialController> {
public:
    static constexpr float IdleSeconds = 5.0f;

    tw::Ref<tw::CanvasGroup> canvas;
    tw::Ref<tw::RectTransform> hand;
    tw::Ref<tw::Image> arrowL, arrowR;
    tw::Ref<tw::RectTransform> circle;
    bool isCanShow = true;

    // Arms the hint to appear after IdleSeconds unless a press comes first.
    void DelayShow();
    void Show();
    void Hide();
    bool IsShowing() const { return _showing; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void StopDelay();
    void KillTweens();

    tw::RoutineHandle _delay;
    bool _showing = false;
    tw::Color _arrowColorL, _arrowColorR;
    tw::Vector3 _circleScale{1};
};
