#pragma once
#include "platform/GameObject.h"
#include "platform/Object.h"

// Base of the game's long-lived managers placed in a scene. The component
// registers itself when the engine creates it; with IsPersistence set, the first
// one survives scene changes and later copies destroy their own object.
template <class T>
class Singleton : public tw::Component {
public:
    bool IsPersistence = false;

    static T* Instance() { return m_Instance.Get(); }
    static void SetInstance(T* instance) { m_Instance = instance; }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (IsPersistence) {
            if (!m_Instance) {
                m_Instance = self;
                tw::DontDestroyOnLoad(gameObject());
            } else if (m_Instance.Get() != self) {
                tw::Destroy(gameObject());
            }
            return;
        }
        m_Instance = self;
    }

    void OnDestroy() override {
        if (m_Instance.Get() == static_cast<T*>(this)) m_Instance = nullptr;
    }

private:
    static inline tw::Ref<T> m_Instance;
};
