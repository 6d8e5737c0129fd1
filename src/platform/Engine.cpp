/*
 * Starts, steps and stops the engine's systems, whose state is global. Setup() spreads a
 * description over them, FrameDelta() supplies the seconds that Step() advances by, and Shutdown()
 * takes the systems down so that Setup() can run again. The hooks let Step() reach the window, the
 * interface and the display without knowing them; an empty hook is skipped. A Setup() that fails
 * calls Shutdown() itself.
 */
#include "platform/Engine.h"

#include <chrono>

#include "platform/Component.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/RoutineScheduler.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/render/Display.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/ServiceBackends.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"

namespace tw {

std::function<void()> Engine::onRender;
std::function<void()> Engine::onInput;
std::function<void()> Engine::onLateFrame;

namespace {
constexpr int kDefaultScreenWidth = 540;
constexpr int kDefaultScreenHeight = 960;

unsigned long long gFixedSteps = 0;
bool gSetUp = false;
// Above zero, the seconds given to each frame; otherwise FrameDelta() measures real time.
double gFixedStep = 0;
// Empty until the first real-time frame, which therefore advances by 0 rather than by the time
// spent starting up.
std::optional<std::chrono::steady_clock::time_point> gLastFrame;
std::unique_ptr<Display> gDisplay;

// Takes ownership of the back ends that are given and leaves the null ones alone.
void InstallServices(EngineDesc::Services& services) {
    if (services.ads) ServiceBackends::Install(std::move(services.ads));
    if (services.analytics) ServiceBackends::Install(std::move(services.analytics));
    if (services.games) ServiceBackends::Install(std::move(services.games));
    if (services.cloud) ServiceBackends::Install(std::move(services.cloud));
    if (services.notifications) ServiceBackends::Install(std::move(services.notifications));
    if (services.social) ServiceBackends::Install(std::move(services.social));
}

// Null and None both map to Kind::None. Setup() opens no display at all for Surface::None, so from
// there Kind::None stands for the null renderer.
Display::Kind DisplayKind(EngineDesc::Surface surface) {
    switch (surface) {
    case EngineDesc::Surface::Window: return Display::Kind::Window;
    case EngineDesc::Surface::Offscreen: return Display::Kind::Offscreen;
    case EngineDesc::Surface::None:
    case EngineDesc::Surface::Null: break;
    }
    return Display::Kind::None;
}
}  // namespace

EngineDesc EngineDesc::Defaults() {
    EngineDesc desc;
    desc.window.width = kDefaultScreenWidth;
    desc.window.height = kDefaultScreenHeight;
    return desc;
}

Engine::SetupResult Engine::Setup(EngineDesc desc, std::string& error) {
    // A second Setup() first takes the running engine down, so its objects, hooks and display do
    // not carry over.
    if (gSetUp) Shutdown();
    // Must come before the preference store is opened, since that asks for PersistentDataPath()
    // and so creates the folder.
    Device::SetPersistentDataPath(desc.dataDir);
    if (!desc.assetRoot.empty()) Resources::SetAssetRoot(desc.assetRoot);
    Device::SetOffline(desc.offline);
    Device::SetContentUrl(desc.contentUrl);
    Device::SetContentFolder(desc.contentFolder);
    Device::SetSystemLanguage(desc.systemLanguage);
    Random::InitState(desc.seed);
    gFixedStep = desc.fixedStep;
    gLastFrame.reset();
    gSetUp = true;
    if (desc.preferences && !Preferences::Open(Device::PersistentDataPath() / "prefs.sqlite")) {
        error = "the preference store in " + Device::PersistentDataPath().string() + " cannot be opened";
        Shutdown();
        return SetupResult::NoPreferenceStore;
    }
    AudioClip::RegisterLoader();
    RenderAssets::RegisterLoaders();
    SpriteLibrary::RegisterLoader();
    if (desc.userInterface) UiSystem::Install();
    InstallServices(desc.services);
    // May change the size, so the screen size is copied from the options only afterwards.
    if (desc.placeWindow) desc.placeWindow(desc.window);
    Screen::width = desc.window.width;
    Screen::height = desc.window.height;
    if (desc.surface != EngineDesc::Surface::None) {
        gDisplay = Display::Open(DisplayKind(desc.surface), desc.window, error);
        if (!gDisplay) {
            Shutdown();
            return SetupResult::NoSurface;
        }
        // The hook holds a plain pointer to a window that belongs to the display, so it must not
        // outlive gDisplay. A display without a window leaves onInput empty.
        if (Window* window = gDisplay->window()) onInput = [window] { window->PollEvents(); };
        onRender = [] { gDisplay->Draw(); };
    }
    if (desc.audio != EngineDesc::Audio::None)
        SoundManager::Open(desc.audio == EngineDesc::Audio::Device ? AudioDriver::Default : AudioDriver::Silent);
    return SetupResult::Started;
}

bool Engine::IsSetUp() { return gSetUp; }

Display* Engine::CurrentDisplay() { return gDisplay.get(); }

// On real time each call also restarts the measurement, so it belongs once in a frame: a second
// call straight after would give almost 0 and shorten the frame.
float Engine::FrameDelta() {
    if (gFixedStep > 0) return static_cast<float>(gFixedStep);
    const auto now = std::chrono::steady_clock::now();
    const double seconds = gLastFrame ? std::chrono::duration<double>(now - *gLastFrame).count() : 0.0;
    gLastFrame = now;
    return static_cast<float>(seconds);
}

void Engine::Step(float unscaledDelta) {
    World& world = World::Get();
    // The flag stays up for the whole frame and is lowered just before ApplyPendingLoad(), so a
    // scene change lands between frames, once the destroys are done.
    SceneManager::SetInFrame(true);
    if (onInput) onInput();
    Input::BeginFrame();
    Time::BeginFrame(unscaledDelta);
    Resources::CompletePending();

    // New objects get their start before the first fixed step can reach them.
    world.RunStarts();
    // Catches the fixed clock up with the frame clock. With fixed time 0.04, a step of 0.02 and
    // the clock at 0.085, steps run for 0.06 and 0.08, and the remaining 0.005 waits for a later
    // frame; a short frame may run none. The 1e-9 keeps a rounding error from delaying a step that
    // is due exactly now.
    while (Time::sFixedTime + Time::fixedDeltaTime <= Time::sTime + 1e-9) {
        Time::SetInFixedStep(true, Time::sFixedTime + Time::fixedDeltaTime);
        world.RunFixedUpdate();
        Physics::Step();
        Time::SetInFixedStep(false, Time::sFixedTime);
        ++gFixedSteps;
        // Objects made by FixedUpdate or a trigger are started before the next fixed step.
        world.RunStarts();
    }

    world.RunStarts();
    world.RunUpdate();
    // Routines and tweens run between Update and LateUpdate, so LateUpdate and the drawing see the
    // values they set in this frame.
    RoutineScheduler::Get().ResumeFramePhase();
    Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
    world.RunLateUpdate();
    if (onLateFrame) onLateFrame();
    if (onRender) onRender();
    RoutineScheduler::Get().ResumeEndOfFrame();
    // Comes after drawing and the end-of-frame routines, so an object destroyed during the frame
    // can still be reached until here.
    world.FlushDestroys();
    SceneManager::SetInFrame(false);
    SceneManager::ApplyPendingLoad();
}

void Engine::ApplicationFocus(bool focus) {
    World::Get().Broadcast([focus](Component& c) { c.OnApplicationFocus(focus); });
}

void Engine::ApplicationPause(bool pause) {
    World::Get().Broadcast([pause](Component& c) { c.OnApplicationPause(pause); });
}

void Engine::ApplicationQuit() {
    World::Get().Broadcast([](Component& c) { c.OnApplicationQuit(); });
}

void Engine::Shutdown() {
    // The objects first: their last hooks may still reach the systems cleared after them.
    RoutineScheduler::Get().Clear();
    Tweens::KillAll();
    Tweens::Update(0, 0);
    World::Get().Clear();
    // Cleared a second time because the last hooks run by World::Clear() may have started routines
    // again.
    RoutineScheduler::Get().Clear();
    Physics::Reset();
    Input::Reset();
    EventSystem::Reset();
    SceneManager::Reset();
    Time::Reset();
    RenderSettings::Reset();
    DrawList2D::Frame().Clear();
    // The hooks go before the display: onInput points into its window and onRender draws through
    // gDisplay.
    onRender = nullptr;
    onInput = nullptr;
    onLateFrame = nullptr;
    gDisplay.reset();
    Screen::width = kDefaultScreenWidth;
    Screen::height = kDefaultScreenHeight;
    ServiceBackends::Reset();
    ServiceSettings::Reload();
    SoundManager::Close();
    Preferences::Close();
    Resources::UnloadAll();
    SpriteLibrary::ClearRegistered();
    // The data folder and the asset root are not reset here. Setup() sets the folder every time,
    // but replaces the asset root only when it is given one.
    Device::SetOffline(false);
    Device::SetContentUrl("");
    Device::SetContentFolder({});
    Device::SetSystemLanguage("");
    gFixedSteps = 0;
    gFixedStep = 0;
    gLastFrame.reset();
    gSetUp = false;
}

unsigned long long Engine::FixedStepCount() { return gFixedSteps; }

}  // namespace tw
