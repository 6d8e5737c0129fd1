/*
 * Makes and removes a persistent object that runs a callback each frame, with the caller's slot
 * telling whether one exists.
 */
#include "platform/services/FramePump.h"

#include "platform/GameObject.h"

namespace tw {

void FramePump::Ensure(Ref<GameObject>& slot, std::function<void()> onFrame) {
    if (slot) return;
    GameObject* object = GameObject::Create("Service Pump");
    object->AddComponent<FramePump>()->onFrame = std::move(onFrame);
    DontDestroyOnLoad(object);
    slot = object;
}

void FramePump::Release(Ref<GameObject>& slot) {
    if (GameObject* object = slot.Get()) {
        // Cleared first, so a late Update cannot call into the departing owner.
        object->GetComponent<FramePump>()->onFrame = nullptr;
        Destroy(object);
    }
    slot = {};
}

}  // namespace tw
