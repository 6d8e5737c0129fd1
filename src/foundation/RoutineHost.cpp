/*
 * Runs routines for the current game session on a component of an object kept across scene
 * changes. Each public call goes through Initialize, which finds or rebuilds the host, so no setup
 * call is needed. Routines started with a key are remembered, so that the key can replace or stop
 * them.
 */
#include "foundation/RoutineHost.h"

#include "foundation/GameSession.h"
#include "foundation/Utilities.h"
#include "platform/RoutineScheduler.h"

namespace Toolkit {

RoutineHost::State& RoutineHost::Initialize() {
    State& host = GameSession::Current().Part<State>();
    if (!host.object) {
        tw::GameObject* object = Utilities::FindObjectInRoot("RoutineHost");
        if (!object) object = tw::GameObject::Create("RoutineHost");
        tw::DontDestroyOnLoad(object);
        host.object = object;
        // The component and the keyed handles belonged to the lost object, so they are dropped
        // with it.
        host.component = nullptr;
        host.keyed.clear();
    }
    if (!host.component) {
        RoutineHostComponent* component = host.object->GetComponent<RoutineHostComponent>();
        host.component = component ? component : host.object->AddComponent<RoutineHostComponent>();
    }
    return host;
}

void RoutineHost::Start(tw::Routine routine) { Initialize().component->StartRoutine(std::move(routine)); }

void RoutineHost::Start(const std::string& key, tw::Routine routine) {
    State& host = Initialize();
    if (auto it = host.keyed.find(key); it != host.keyed.end()) {
        // A key names one routine at a time: the earlier one is stopped before its successor
        // starts.
        if (it->second) host.component->StopRoutine(it->second);
        host.keyed.erase(it);
    }
    host.keyed[key] = host.component->StartRoutine(std::move(routine));
}

void RoutineHost::Stop(const std::string& key) {
    State& host = Initialize();
    auto it = host.keyed.find(key);
    if (it == host.keyed.end()) return;
    if (it->second) host.component->StopRoutine(it->second);
    host.keyed.erase(it);
}

void RoutineHost::StopAll() { Initialize().component->StopAllRoutines(); }

}  // namespace Toolkit
