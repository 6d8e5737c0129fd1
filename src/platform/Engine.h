#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Window.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/CloudServices.h"
#include "platform/services/GameServices.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/SocialNetwork.h"

namespace tw {

class Display;

// Everything the engine is started with. `Defaults()` gives a simulation on a 540 x 960
// screen: no drawing, no sound, the built-in service back ends, a fixed clock of 1/60 s.
struct EngineDesc {
    // What the frame is drawn on: nothing (the interface's draw list stays as the frame
    // left it), the null renderer (it counts what it would draw), an offscreen OpenGL
    // surface (no display needed), or a desktop window.
    enum class Surface { None, Null, Offscreen, Window };
    // No sound manager at all, SDL's dummy driver (every play state still true), or the device.
    enum class Audio { None, Silent, Device };
    // Back ends to install in place of the built-in ones (null: built-in, made on first use).
    struct Services {
        std::unique_ptr<AdNetwork> ads;
        std::unique_ptr<Analytics> analytics;
        std::unique_ptr<GameServices> games;
        std::unique_ptr<CloudServices> cloud;
        std::unique_ptr<LocalNotifications> notifications;
        std::unique_ptr<SocialNetwork> social;
    };

    Surface surface = Surface::None;
    // Size (also the screen's in simulation), title, GL API, aspect and place of the surface.
    Window::Options window;
    // Called once the preference store is open and before the surface opens: a window
    // may take its size and place from the last run there.
    std::function<void(Window::Options&)> placeWindow;
    // The writable data folder (made when missing); empty: the desktop's default.
    std::filesystem::path dataDir;
    bool preferences = true;  // the store `prefs.sqlite` in the data folder
    // The shipped content; empty keeps the folder already set.
    std::filesystem::path assetRoot;
    Audio audio = Audio::None;
    bool userInterface = true;  // the interface pass after LateUpdate
    Services services;
    bool offline = false;
    std::string contentUrl;
    // The local content folder the cloud answers from when `contentUrl` is empty.
    std::filesystem::path contentFolder;
    // The language the device reports; empty reads the desktop's.
    std::string systemLanguage;
    unsigned long long seed = 1;
    // Seconds of clock per frame; 0 runs on real time (the time since the last frame).
    double fixedStep = 1.0 / 60.0;

    static EngineDesc Defaults();
};

// The frame loop. One frame: input, fixed steps (FixedUpdate then triggers), Update,
// routines, tweens, LateUpdate, the interface pass, drawing, end-of-frame routines, deferred destroys,
// then a scene change asked for during the frame.
class Engine {
public:
    // Starts every engine system from `desc`: data folder, preference store, content
    // folder, network and language settings, seed, loaders, the interface pass, service
    // back ends, the drawing surface and the sound. Any other outcome than Started comes
    // with a one-line reason in `error`, and nothing is left started.
    enum class SetupResult { Started, NoPreferenceStore, NoSurface };
    static SetupResult Setup(EngineDesc desc, std::string& error);
    static bool IsSetUp();
    // The seconds the next frame advances by, on the description's clock.
    static float FrameDelta();
    // Runs one frame whose clock advances by `unscaledDelta` seconds.
    static void Step(float unscaledDelta);
    // What Setup opened to draw on; null without a surface, before Setup and after Shutdown.
    static Display* CurrentDisplay();

    // Set by whoever draws (the display) and whoever feeds input (the window).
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
    // sprites, the drawing surface, the screen size and the network settings. Scene,
    // template and loader registrations stay. Safe to call again (process end, tests);
    // Setup may follow.
    static void Shutdown();

    // Fixed steps taken so far (tests and reports).
    static unsigned long long FixedStepCount();
};

}  // namespace tw
