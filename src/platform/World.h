#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace tw {

class GameObject;
class Component;
class Transform;

// Owns every game object, keeps the scene's root order and the persistent roots,
// runs the lifecycle hooks, and carries out deferred destruction. One per process.
class World {
public:
    static World& Get();

    GameObject* CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent);

    // While a build scope is open (scene builders, template instantiation), components
    // added are brought alive only when the outermost scope closes, after their fields
    // have been filled in.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    bool IsBuilding() const { return mBuildDepth > 0; }

    const std::vector<GameObject*>& SceneRoots() const { return mSceneRoots; }
    const std::vector<GameObject*>& PersistentRoots() const { return mPersistentRoots; }
    // Every live object, scene roots first, then persistent ones, depth first.
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;
    std::size_t ObjectCount() const { return mObjects.size(); }
    // Objects ever created (for the "created after warm-up" counters).
    std::uint64_t ObjectsCreated() const { return mObjectsCreated; }

    // Frame phases over live components, in creation order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void Broadcast(const std::function<void(Component&)>& call);

    void RequestDestroy(GameObject* object);
    void RequestDestroy(Component* component);
    void FlushDestroys();
    void MakePersistent(GameObject* object);
    // Destroys every object that does not survive scene changes, at once.
    void DestroySceneObjects();
    // Destroys everything (process end and tests).
    void Clear();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    World() = default;

    void Register(Component* component);
    void BringAlive(Component* component);
    void SetHierarchyActive(GameObject* object, bool parentActive);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    void OnParentChanged(GameObject* object, Transform* oldParent);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void DeleteTree(GameObject* object);
    void RemoveRoot(GameObject* object);
    void CompactComponents();

    std::vector<std::unique_ptr<GameObject>> mObjects;
    std::vector<GameObject*> mSceneRoots;
    std::vector<GameObject*> mPersistentRoots;
    std::vector<Component*> mComponents;  // frame-call components; null after removal
    std::size_t mNullComponents = 0;
    std::vector<Ref<Component>> mPendingStart;
    std::vector<Ref<Component>> mPendingAwake;
    std::vector<Ref<GameObject>> mDestroyObjects;
    std::vector<Ref<Component>> mDestroyComponents;
    int mBuildDepth = 0;
    std::uint64_t mObjectsCreated = 0;
};

}  // namespace tw
