/*
 * Schedules the whole countdown up front, one delayed call per number, and keeps the handles so a
 * restart can kill those still pending.
 */
#include "screens/PopupCountdown.h"

void PopupCountdown::Start(int from, float stepSeconds, std::function<void(int)> onStep) {
    Stop();
    for (int number = from - 1; number >= 0; --number) {
        // From 3 with one-second steps, 2 comes at 1 s, 1 at 2 s and 0 at 3 s.
        const float at = stepSeconds * static_cast<float>(from - number);
        _steps.push_back(tw::Tweens::DelayedCall(at, [onStep, number] { onStep(number); }).Handle());
    }
}

void PopupCountdown::Stop() {
    for (tw::TweenHandle step : _steps) tw::Tweens::Kill(step);
    _steps.clear();
}
