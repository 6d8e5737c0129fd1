#pragma once
#include <string>

#include "foundation/SessionInstance.h"
#include "platform/GameObject.h"

namespace Toolkit {

// The accessor of the foundation's components reached through one Instance: the one
// the game session holds while it lives, else the first active one in the loaded
// scenes, else a new one on an object named `objectName` that survives scene changes.
template <class T>
T* FindOrCreateComponent(const std::string& objectName) {
    tw::Ref<T>& slot = SessionInstance<T>::Of();
    if (T* found = slot.Get()) return found;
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
