/*
 * Runs endless tweens on a transform. Every call first kills all tweens of that transform, so a
 * spin and a pulse cannot share one, and repeating a call restarts the motion instead of stacking
 * a second.
 */
#include "screens/UiSpin.h"

#include "platform/Transform.h"
#include "platform/Tween.h"

void UiSpin::Start(tw::Transform* t, float secondsPerTurn) {
    if (!t) return;
    tw::Tweens::Kill(t);
    t->SetLocalEulerAngles({0, 0, 0});
    // Linear easing and a whole turn per loop make the repeat seamless.
    tw::Tweens::RotateBy(t, {0, 0, -360}, secondsPerTurn).SetEase(tw::Ease::Linear).SetLoops(-1);
}

void UiSpin::Stop(tw::Transform* t, bool reset) {
    if (!t) return;
    tw::Tweens::Kill(t);
    if (reset) t->SetLocalEulerAngles({0, 0, 0});
}

void UiSpin::Pulse(tw::Transform* t, float to, float secondsEachWay) {
    if (!t) return;
    tw::Tweens::Kill(t);
    t->SetLocalScale(tw::Vector3(1));
    // Yoyo plays each second loop backwards, so 0.5 seconds each way makes a full breath of one
    // second.
    tw::Tweens::Scale(t, to, secondsEachWay).SetEase(tw::Ease::Linear).SetLoops(-1, tw::LoopType::Yoyo);
}

void UiSpin::StopPulse(tw::Transform* t) {
    if (!t) return;
    tw::Tweens::Kill(t);
    t->SetLocalScale(tw::Vector3(1));
}
