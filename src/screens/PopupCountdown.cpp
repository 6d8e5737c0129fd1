#include "screens/PopupCountdown.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

void PopupCountdown::Start(int from, float stepSeconds, std::function<void(int)> onStep) {
    Stop();
    for (int number = from - 1; number >= 0; --number) {
        const float at = stepSeconds * static_cast<float>(from - number);
        _steps.push_back(tw::Tweens::DelayedCall(at, [onStep, number] { onStep(number); }).Handle());
    }
}

void PopupCountdown::Stop() {
    for (tw::TweenHandle step : _steps) tw::Tweens::Kill(step);
    _steps.clear();
}

void PopupCountdown::Spin(tw::GameObject* ring, float secondsPerTurn) {
    if (!ring) return;
    tw::Transform* t = ring->transform();
    tw::Tweens::Kill(t);
    t->SetLocalEulerAngles({0, 0, 0});
    // Clockwise on the screen, as a waiting ring turns.
    tw::Tweens::RotateBy(t, tw::Vector3(0, 0, -360), secondsPerTurn)
        .SetEase(tw::Ease::Linear)
        .SetLoops(-1, tw::LoopType::Restart);
}
