#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace tw {

class GameObject;
class Transform;
class Collider;

// A piece of behaviour attached to a game object. The engine calls the hooks:
// Awake and OnEnable when the component comes alive on an active object, Start
// before its first Update, the per-frame and per-step hooks while it is enabled
// on an active object, OnDisable and OnDestroy on the way out.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return mGameObject; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // True once Destroy was asked for this component or its object (or an ancestor).
    bool IsBeingDestroyed() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines run on this component and stop when its object is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;
    // Components that only hold data for other systems (transforms, colliders,
    // renderers) clear this so the frame loop does not visit them.
    bool mReceivesFrameCalls = true;

private:
    friend class GameObject;
    friend class World;
    GameObject* mGameObject = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mLive = false;  // OnEnable called and OnDisable not yet
    bool mDestroyPending = false;
    std::uint32_t mListIndex = UINT32_MAX;
};

}  // namespace tw
