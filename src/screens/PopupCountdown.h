#pragma once
#include <functional>
#include <vector>

#include "platform/Tween.h"

namespace tw {
class GameObject;
}

// The countdown a dialog shows: a number stepping down once a step on the tweening
// engine's delayed calls, beside a ring that spins while it runs.
class PopupCountdown {
public:
    // Calls `onStep` with from - 1, from - 2, ... 0, one step of `stepSeconds` apart.
    // A countdown still pending from an earlier start is dropped first.
    void Start(int from, float stepSeconds, std::function<void(int)> onStep);
    void Stop();

    // Puts the ring upright and spins it about the screen normal, one turn per
    // `secondsPerTurn`, until its tweens are killed.
    static void Spin(tw::GameObject* ring, float secondsPerTurn);

private:
    std::vector<tw::TweenHandle> _steps;
};
