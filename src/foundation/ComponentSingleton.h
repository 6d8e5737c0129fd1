#pragma once
#include <vector>

#include "foundation/SessionInstance.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeName.h"

namespace Toolkit {

// A component found in the loaded scenes on first read of Instance, or created on
// a new object (named after the class) that survives scene changes; the game session
// remembers it.
template <class T>
class ComponentSingleton : public tw::Component {
public:
    static T* Instance() {
        tw::Ref<T>& registered = SessionInstance<T>::Of();
        if (T* found = registered.Get()) return found;
        std::vector<T*> active;
        for (T* candidate : tw::FindObjectsOfType<T>())
            if (candidate->isActiveAndEnabled()) active.push_back(candidate);
        if (active.empty()) {
            tw::GameObject* object = tw::GameObject::Create(tw::TypeName<T>());
            registered = object->AddComponent<T>();
            tw::DontDestroyOnLoad(object);
        } else {
            registered = active.front();
            if (active.size() > 1)
                tw::Log::Error("[" + tw::TypeName<T>() + "] There is more than one instance of this class.");
        }
        return registered.Get();
    }
};

}  // namespace Toolkit
