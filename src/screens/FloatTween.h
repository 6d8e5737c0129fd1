#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/MathTypes.h"

namespace tw {
class GameObject;
}

// A one-off tween of a float on its own component: `action` receives the value from
// `range.x` to `range.y` over `duration` seconds (of scaled time unless told to
// ignore it), shaped by `curve` when one is set. The component removes itself when
// the end value has been given.
class FloatTween : public tw::Component {
public:
    using Curve = std::function<float(float)>;

    float duration = 0;
    tw::Vector2 range{0, 0};
    Curve curve;
    bool ignoreTimeScale = false;
    float currentTime = 0;
    std::function<void(float)> action;
    std::function<void()> onStart;
    std::function<void()> onFinish;
    std::function<void()> onDestroy;
    // Frame times above this are cut to it; -1 cuts nothing.
    float clampDeltaTime = -1;

    static FloatTween* AddTweenAction(tw::GameObject* gameObject, std::function<void(float)> action, tw::Vector2 range,
                                      float duration, Curve curve = {});
    FloatTween* IgnoreTimeScale(bool ignore);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float ValueAt(float t) const;
    bool _finished = false;
};
