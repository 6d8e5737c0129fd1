#pragma once
#include <functional>
#include <vector>

#include "platform/Tween.h"

// The countdown a dialog shows: a number stepping down once a step on the tweening
// engine's delayed calls.
class PopupCountdown {
public:
    // Calls `onStep` with from - 1, from - 2, ... 0, one step of `stepSeconds` apart.
    // A countdown still pending from an earlier start is dropped first.
    void Start(int from, float stepSeconds, std::function<void(int)> onStep);

private:
    void Stop();

    std::vector<tw::TweenHandle> _steps;
};
