/*
 * Connects a component to its object, the world and the routine scheduler. Its activity comes from
 * its own flags combined with the object's hierarchy state, while enabling goes through the world
 * and routines through the scheduler. The state queries read the owner pointer unchecked, so the
 * component must already be attached.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RoutineScheduler.h"

namespace tw {

Component::~Component() = default;

Transform* Component::transform() const { return mGameObject->transform(); }
const std::string& Component::name() const { return mGameObject->name; }

bool Component::isActiveAndEnabled() const { return mEnabled && !mDestroyPending && mGameObject->activeInHierarchy(); }

bool Component::IsBeingDestroyed() const {
    if (mDestroyPending) return true;
    // A pending destroy on an ancestor counts too, even when this object's own flag is clear.
    for (const Transform* t = mGameObject->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyPending()) return true;
    return false;
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // Before waking, or on an inactive object, only the flag changes and no hook is triggered
    // here.
    if (!mAwoken || !mGameObject->activeInHierarchy()) return;
    if (enabled)
        World::Get().EnableComponent(this);
    else
        World::Get().DisableComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!mGameObject->activeInHierarchy() || mDestroyPending) {
        Log::Warning("[Component] StartRoutine(): the object \"" + mGameObject->name + "\" is inactive");
        return {};
    }
    return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Get().Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::Get().StopAll(this); }

}  // namespace tw
