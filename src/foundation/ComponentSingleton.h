#pragma once
#include <mutex>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeName.h"

namespace Toolkit {

// A component found in the loaded scenes on first read of Instance, or created on
// a new object (named after the class) that survives scene changes.
template <class T>
class ComponentSingleton : public tw::Component {
public:
    static T* Instance() {
        if (T* found = mInstance.Get()) return found;
        std::lock_guard<std::recursive_mutex> lock(mSingletonLock);
        std::vector<T*> active;
        for (T* candidate : tw::FindObjectsOfType<T>())
            if (candidate->isActiveAndEnabled()) active.push_back(candidate);
        if (active.empty()) {
            tw::GameObject* object = tw::GameObject::Create(tw::TypeName<T>());
            mInstance = object->AddComponent<T>();
            tw::DontDestroyOnLoad(object);
        } else {
            mInstance = active.front();
            if (active.size() > 1)
                tw::Log::Error("[" + tw::TypeName<T>() + "] There is more than one instance of this class.");
        }
        return mInstance.Get();
    }

private:
    static inline std::recursive_mutex mSingletonLock;
    static inline tw::Ref<T> mInstance;
};

}  // namespace Toolkit
