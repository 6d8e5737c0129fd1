/*
 * Drives the world, physics, routines, tweens and drawing through one frame in a set order, and
 * tears them down at shutdown. The clock advances first, fixed steps catch up with it, and the
 * per-frame work then runs once. Destroys and scene loads wait for the end of the frame.
 * Application events reach components through the world's broadcast.
 */
#include "platform/Engine.h"

#include "platform/Component.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/RoutineScheduler.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "platform/audio/SoundManager.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/ServiceBackends.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SpriteLibrary.h"

namespace tw {

std::function<void()> Engine::onRender;
std::function<void()> Engine::onInput;
std::function<void()> Engine::onLateFrame;

namespace {
unsigned long long gFixedSteps = 0;
}

void Engine::Step(float unscaledDelta) {
    World& world = World::Get();
    SceneManager::SetInFrame(true);
    if (onInput) onInput();
    Input::BeginFrame();
    Time::BeginFrame(unscaledDelta);
    Resources::CompletePending();

    world.RunStarts();
    // Zero, one or several steps may run in a frame, and the remainder carries over: with a step
    // of 0.02 and 0.05 to cover, two run and 0.01 is left. The 1e-9 keeps rounding from delaying a
    // step that is due now.
    while (Time::sFixedTime + Time::fixedDeltaTime <= Time::sTime + 1e-9) {
        Time::SetInFixedStep(true, Time::sFixedTime + Time::fixedDeltaTime);
        world.RunFixedUpdate();
        Physics::Step();
        Time::SetInFixedStep(false, Time::sFixedTime);
        ++gFixedSteps;
        // Components added during the step get their Start before the next FixedUpdate or Update.
        world.RunStarts();
    }

    world.RunStarts();
    world.RunUpdate();
    RoutineScheduler::Get().ResumeFramePhase();
    Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
    world.RunLateUpdate();
    if (onLateFrame) onLateFrame();
    if (onRender) onRender();
    // Comes after onRender, so these routines resume once the frame has been drawn.
    RoutineScheduler::Get().ResumeEndOfFrame();
    world.FlushDestroys();
    SceneManager::SetInFrame(false);
    // Applied after the destroys are flushed and the frame flag is down, outside this frame's
    // hooks.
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
    // Cleared a second time because hooks run while the world is cleared may have started
    // routines.
    RoutineScheduler::Get().Clear();
    Physics::Reset();
    Input::Reset();
    EventSystem::Reset();
    SceneManager::Reset();
    Time::Reset();
    RenderSettings::Reset();
    DrawList2D::Frame().Clear();
    onRender = nullptr;
    onInput = nullptr;
    onLateFrame = nullptr;
    ServiceBackends::Reset();
    ServiceSettings::Reload();
    SoundManager::Close();
    Preferences::Close();
    Resources::UnloadAll();
    SpriteLibrary::ClearRegistered();
    Device::SetOffline(false);
    Device::SetContentUrl("");
    Device::SetSystemLanguage("");
    gFixedSteps = 0;
}

unsigned long long Engine::FixedStepCount() { return gFixedSteps; }

}  // namespace tw
