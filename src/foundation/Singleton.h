#pragma once
#include "foundation/SessionInstance.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// Base of the game's long-lived managers placed in a scene. The component
// registers itself with the game session when the engine creates it; with
// IsPersistence set, the first one survives scene changes and later copies destroy
// their own object.
template <class T>
class Singleton : public tw::Component {
public:
    bool isPersistence = false;

    static T* Instance() { return SessionInstance<T>::Of().Get(); }
    static void SetInstance(T* instance) { SessionInstance<T>::Of() = instance; }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        tw::Ref<T>& registered = SessionInstance<T>::Of();
        if (isPersistence) {
            if (!registered) {
                registered = self;
                tw::DontDestroyOnLoad(gameObject());
            } else if (registered.Get() != self) {
                tw::Destroy(gameObject());
            }
            return;
        }
        registered = self;
    }

    void OnDestroy() override {
        tw::Ref<T>& registered = SessionInstance<T>::Of();
        if (registered.Get() == static_cast<T*>(this)) registered = nullptr;
    }
};
