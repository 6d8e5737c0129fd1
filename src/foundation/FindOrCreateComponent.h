#pragma once
#include <mutex>
#include <string>

#include "platform/GameObject.h"

namespace Toolkit {

// The accessor of the foundation's components reached through one Instance: the
// one held in `slot` while it lives, else the first active one in the loaded scenes,
// else a new one on an object named `objectName` that survives scene changes. The
// find-or-create step runs under `lock`.
template <class T>
T* FindOrCreateComponent(tw::Ref<T>& slot, std::recursive_mutex& lock, const std::string& objectName) {
    if (T* found = slot.Get()) return found;
    const std::lock_guard<std::recursive_mutex> guard(lock);
    for (T* candidate : tw::FindObjectsOfType<T>()) {
        if (!candidate->isActiveAndEnabled()) continue;
        slot = candidate;
        return candidate;
    }
    tw::GameObject* object = tw::GameObject::Create(objectName);
    slot = object->AddComponent<T>();
    tw::DontDestroyOnLoad(object);
    return slot.Get();
}

}  // namespace Toolkit
