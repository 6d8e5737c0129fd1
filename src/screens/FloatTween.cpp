/*
 * Drives a float over time by handing each new value to a callback, from a component that
 * AddTweenAction puts on the given object. Start gives the first value, and Update adds up frame
 * time until the duration is reached.
 */
#include "screens/FloatTween.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"

FloatTween* FloatTween::AddTweenAction(tw::GameObject* gameObject, std::function<void(float)> action, tw::Vector2 range,
                                       float duration, Curve curve) {
    auto* tween = gameObject->AddComponent<FloatTween>();
    tween->action = std::move(action);
    tween->range = range;
    tween->duration = duration;
    tween->curve = std::move(curve);
    return tween;
}

FloatTween* FloatTween::IgnoreTimeScale(bool ignore) {
    ignoreTimeScale = ignore;
    return this;
}

void FloatTween::Start() {
    if (onStart) onStart();
    if (action) action(range.x);
}

void FloatTween::Update() {
    if (_finished) return;
    float delta = ignoreTimeScale ? tw::Time::unscaledDeltaTime() : tw::Time::deltaTime();
    if (clampDeltaTime > 0) delta = std::clamp(delta, 0.0f, clampDeltaTime);
    if (delta == 0) return;
    currentTime += delta;
    // With a duration of 0 the first frame that has time in it ends here, so the division below
    // never sees 0.
    if (currentTime >= duration) {
        _finished = true;
        // The end value is given exactly, even if the curve does not return 1 at its end.
        if (action) action(range.y);
        if (onFinish) onFinish();
        tw::Destroy(this);
        return;
    }
    if (action) action(ValueAt(currentTime / duration));
}

float FloatTween::ValueAt(float t) const {
    // The curve's result is not clamped: for a range of 10 to 20, a result of 1.2 gives 22.
    if (curve) return range.x + (range.y - range.x) * curve(t);
    return range.x + (range.y - range.x) * std::clamp(t, 0.0f, 1.0f);
}

void FloatTween::OnDestroy() {
    if (onDestroy) onDestroy();
}
