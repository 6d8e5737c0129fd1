#pragma once
#include <functional>

namespace tw {

// The frame loop. One frame: input, fixed steps (FixedUpdate then triggers), Update,
// routines, tweens, LateUpdate, the interface pass, drawing, end-of-frame routines, deferred destroys,
// then a scene change asked for during the frame.
class Engine {
public:
    // Runs one frame whose clock advances by `unscaledDelta` seconds.
    static void Step(float unscaledDelta);

    // Set by whoever draws (the renderer) and whoever feeds input (the window).
    static std::function<void()> onRender;
    // Runs after LateUpdate and before onRender: the user interface pass (pointer
    // routing and filling the 2D draw list).
    static std::function<void()> onLateFrame;
    static std::function<void()> onInput;

    static void ApplicationFocus(bool focus);
    static void ApplicationPause(bool pause);
    static void ApplicationQuit();
    // Destroys every object and clears every engine system: routines, tweens, triggers,
    // input, scenes, the clock, lighting, the frame hooks, the service back ends and
    // their settings, the sound manager, the preference store, the loaded resources and
    // sprites, and the network settings. Scene and template registrations stay. Safe to
    // call again (process end, tests).
    static void Shutdown();

    // Fixed steps taken so far (tests and reports).
    static unsigned long long FixedStepCount();
};

}  // namespace tw
