/*
 * Drives objects and components from creation to deletion. A registered component is awoken at
 * once or when the outermost build scope closes, then enabled, and queued for its Start, after
 * which the frame passes call it. Hooks may create, toggle or destroy things while a loop runs, so
 * the loops go by index, state flags are set before the hook they guard, and removed components
 * leave null slots until compaction. Destruction is requested first and carried out in
 * FlushDestroys, except where scene objects are cleared at once.
 */
#include "platform/World.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/RoutineScheduler.h"

namespace tw {

World& World::Get() {
    static World world;
    return world;
}

World::BuildScope::BuildScope() { ++World::Get().mBuildDepth; }

// Only the outermost scope does the work. The queue is swapped out first, so an Awake that opens
// its own scope fills and drains a fresh queue instead of changing the one being walked.
World::BuildScope::~BuildScope() {
    World& world = World::Get();
    if (--world.mBuildDepth > 0) return;
    std::vector<Ref<Component>> pending;
    pending.swap(world.mPendingAwake);
    for (const Ref<Component>& ref : pending)
        if (Component* c = ref.Get()) world.BringAlive(c);
}

// The object's index in mObjects is stored so that DeleteTree can remove it without a search. With
// a parent it takes over the parent's active state; without one it becomes a scene root.
GameObject* World::CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), std::move(transform)));
    GameObject* object = owned.get();
    object->mWorldIndex = mObjects.size();
    mObjects.push_back(std::move(owned));
    ++mObjectsCreated;
    if (parent) {
        Transform* t = object->mTransform;
        t->mParent = parent;
        parent->mChildren.push_back(t);
        object->mActiveInHierarchy = parent->gameObject()->activeInHierarchy();
    } else {
        mSceneRoots.push_back(object);
    }
    return object;
}

void World::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    std::function<void(GameObject*)> walk = [&](GameObject* object) {
        // An object awaiting destruction hides its whole subtree from the visit.
        if (object->IsDestroyPending()) return;
        visit(*object);
        const auto& children = object->transform()->children();
        for (std::size_t i = 0; i < children.size(); ++i) walk(children[i]->gameObject());
    };
    for (const auto* roots : {&mSceneRoots, &mPersistentRoots})
        for (std::size_t i = 0; i < roots->size(); ++i) walk((*roots)[i]);
}

// Only components that receive frame calls get a list slot; mListIndex stays UINT32_MAX for the
// others, which the destroy code tests.
void World::Register(Component* component) {
    if (component->mReceivesFrameCalls) {
        component->mListIndex = static_cast<std::uint32_t>(mComponents.size());
        mComponents.push_back(component);
    }
    if (mBuildDepth > 0)
        mPendingAwake.emplace_back(component);
    else
        BringAlive(component);
}

// Does nothing on an inactive object; SetHierarchyActive calls it again once the object becomes
// active. The conditions are tested anew after Awake because that hook may disable, destroy or
// deactivate the component, or already have led to its being enabled.
void World::BringAlive(Component* c) {
    if (c->mAwoken || c->mDestroyPending || !c->mGameObject->activeInHierarchy()) return;
    c->mAwoken = true;
    c->Awake();
    if (c->mEnabled && !c->mLive && !c->mDestroyPending && c->mGameObject->activeInHierarchy()) EnableComponent(c);
}

void World::EnableComponent(Component* c) {
    if (c->mLive) return;
    c->mLive = true;
    c->OnEnable();
    // Queued on each enable until Start has run, so a component disabled before its Start gets
    // another chance. Double entries are harmless because RunStarts tests mStarted.
    if (!c->mStarted) mPendingStart.emplace_back(c);
}

void World::DisableComponent(Component* c) {
    if (!c->mLive) return;
    c->mLive = false;
    c->OnDisable();
}

// Stops where the effective state does not change: a child switched off by its own mActiveSelf
// stays off when its parent turns on, and nothing below it is visited.
void World::SetHierarchyActive(GameObject* object, bool parentActive) {
    const bool active = parentActive && object->mActiveSelf;
    if (active == object->mActiveInHierarchy) return;
    object->mActiveInHierarchy = active;
    auto& components = object->mComponents;
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->mDestroyPending) continue;
        if (active) {
            if (!c->mAwoken) {
                if (mBuildDepth > 0)
                    mPendingAwake.emplace_back(c);
                else
                    BringAlive(c);
            } else if (c->mEnabled && c != object->mTransform) {
                EnableComponent(c);
            }
        } else {
            DisableComponent(c);
            RoutineScheduler::Get().StopAll(c);
        }
        // The nested call has already brought the components and children to the newer state;
        // going on would overwrite it with the old one.
        if (object->mActiveInHierarchy != active) return;  // a hook changed it again
    }
    const auto& children = object->mTransform->children();
    for (std::size_t i = 0; i < children.size(); ++i) SetHierarchyActive(children[i]->gameObject(), active);
}

void World::RemoveRoot(GameObject* object) {
    for (auto* roots : {&mSceneRoots, &mPersistentRoots}) {
        auto it = std::find(roots->begin(), roots->end(), object);
        if (it != roots->end()) {
            roots->erase(it);
            break;
        }
    }
}

// An object that was a root keeps its own persistence; one taken out of a tree inherits that of
// the old tree's root. For example, a child detached from a persistent root becomes a persistent
// root itself. Under a new parent the flag is cleared, since only the root's flag counts.
void World::OnParentChanged(GameObject* object, Transform* oldParent) {
    Transform* parent = object->mTransform->parent();
    bool persistent = false;
    if (!oldParent) {
        persistent = object->mPersistentRoot;
        RemoveRoot(object);
        object->mPersistentRoot = false;
    } else {
        persistent = oldParent->root()->gameObject()->mPersistentRoot;
    }
    if (!parent) {
        object->mPersistentRoot = persistent;
        (persistent ? mPersistentRoots : mSceneRoots).push_back(object);
    }
    SetHierarchyActive(object, parent ? parent->gameObject()->activeInHierarchy() : true);
}

// Persistence belongs to whole trees, so asking for a child moves its root, and everything under
// it, to the persistent list.
void World::MakePersistent(GameObject* object) {
    GameObject* root = object->mTransform->root()->gameObject();
    if (root->mPersistentRoot) return;
    RemoveRoot(root);
    root->mPersistentRoot = true;
    mPersistentRoots.push_back(root);
}

// Components enabled by a Start are appended to the same queue and started in this pass. Entries
// that are no longer live are dropped, and EnableComponent queues them again later.
void World::RunStarts() {
    for (std::size_t i = 0; i < mPendingStart.size(); ++i) {
        Component* c = mPendingStart[i].Get();
        if (c && !c->mStarted && c->mLive && !c->mDestroyPending) {
            c->mStarted = true;
            c->Start();
        }
    }
    mPendingStart.clear();
}

// Null slots are components removed since the last compaction. A component added by a hook may be
// reached in the same pass but is skipped until it has had its Start.
#define TW_FOR_LIVE_COMPONENTS(call)                                        \
    for (std::size_t i = 0; i < mComponents.size(); ++i) {                  \
        Component* c = mComponents[i];                                      \
        if (c && c->mStarted && c->mLive && !c->mDestroyPending) c->call(); \
    }

void World::RunFixedUpdate() { TW_FOR_LIVE_COMPONENTS(FixedUpdate) }
void World::RunUpdate() { TW_FOR_LIVE_COMPONENTS(Update) }
void World::RunLateUpdate() { TW_FOR_LIVE_COMPONENTS(LateUpdate) }
#undef TW_FOR_LIVE_COMPONENTS

// Unlike the frame passes, this also reaches live components that have not started yet.
void World::Broadcast(const std::function<void(Component&)>& call) {
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        Component* c = mComponents[i];
        if (c && c->mLive && !c->mDestroyPending) call(*c);
    }
}

void World::RequestDestroy(GameObject* object) {
    if (object->mDestroyPending) return;
    object->mDestroyPending = true;
    mDestroyObjects.emplace_back(object);
}

void World::RequestDestroy(Component* component) {
    // A transform cannot be removed on its own; it goes with its game object.
    if (component->mDestroyPending || component == component->mGameObject->mTransform) return;
    component->mDestroyPending = true;
    mDestroyComponents.emplace_back(component);
}

// Objects go before components, so a component deleted with its object is not handled twice.
// Requests made by hooks join the queue being walked; an object requested during the component
// loop waits for the next flush.
void World::FlushDestroys() {
    for (std::size_t i = 0; i < mDestroyObjects.size(); ++i)
        if (GameObject* object = mDestroyObjects[i].Get()) DestroyNow(object);
    mDestroyObjects.clear();
    for (std::size_t i = 0; i < mDestroyComponents.size(); ++i)
        if (Component* c = mDestroyComponents[i].Get()) DestroyComponentNow(c);
    mDestroyComponents.clear();
    CompactComponents();
}

// Hooks run while the tree is still whole: first the disabling, then OnDestroy from the parent
// down, and only then unlinking and deletion.
void World::DestroyNow(GameObject* object) {
    object->mDestroyPending = true;
    SetHierarchyActive(object, false);
    std::function<void(GameObject*)> notify = [&](GameObject* o) {
        o->mDestroyPending = true;
        for (std::size_t i = 0; i < o->mComponents.size(); ++i) {
            Component* c = o->mComponents[i].get();
            RoutineScheduler::Get().StopAll(c);
            if (c->mAwoken && c != o->mTransform) {
                // Cleared before the hook so that OnDestroy runs at most once for each awoken
                // component.
                c->mAwoken = false;
                c->OnDestroy();
            }
        }
        const auto& children = o->mTransform->children();
        for (std::size_t i = 0; i < children.size(); ++i) notify(children[i]->gameObject());
    };
    notify(object);
    // DeleteTree touches neither the parent's child list nor the root lists, so the link to the
    // object must be cut here or it would dangle.
    if (Transform* parent = object->mTransform->parent()) {
        auto& siblings = parent->mChildren;
        siblings.erase(std::find(siblings.begin(), siblings.end(), object->mTransform));
        object->mTransform->mParent = nullptr;
    } else {
        RemoveRoot(object);
    }
    DeleteTree(object);
}

// Deletes children before their parent and runs no hooks; DestroyNow has done that.
void World::DeleteTree(GameObject* object) {
    auto& children = object->mTransform->mChildren;
    while (!children.empty()) {
        GameObject* child = children.back()->gameObject();
        children.pop_back();
        DeleteTree(child);
    }
    for (auto& c : object->mComponents) {
        if (c->mListIndex != UINT32_MAX) {
            mComponents[c->mListIndex] = nullptr;
            ++mNullComponents;
        }
    }
    // The last object fills the gap, so mObjects does not keep creation order. Removing index 2 of
    // 5 moves object 4 into slot 2 and sets its mWorldIndex to 2. The object is freed by the move
    // or by the pop, so it must not be used afterwards.
    const std::size_t index = object->mWorldIndex;
    if (index != mObjects.size() - 1) {
        mObjects[index] = std::move(mObjects.back());
        mObjects[index]->mWorldIndex = index;
    }
    mObjects.pop_back();
}

void World::DestroyComponentNow(Component* c) {
    DisableComponent(c);
    RoutineScheduler::Get().StopAll(c);
    if (c->mAwoken) {
        c->mAwoken = false;
        c->OnDestroy();
    }
    if (c->mListIndex != UINT32_MAX) {
        mComponents[c->mListIndex] = nullptr;
        ++mNullComponents;
    }
    // Erasing the owning pointer deletes the component, so this comes last.
    auto& list = c->mGameObject->mComponents;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }));
}

// Closes the gaps in order and renews each mListIndex: [A, null, B] becomes [A, B], with B's index
// going from 2 to 1. It shifts slots, so it must not run inside a frame pass.
void World::CompactComponents() {
    if (mNullComponents == 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        if (!mComponents[i]) continue;
        mComponents[out] = mComponents[i];
        mComponents[out]->mListIndex = static_cast<std::uint32_t>(out);
        ++out;
    }
    mComponents.resize(out);
    mNullComponents = 0;
}

// DestroyNow takes the root off the list, which ends the loop. Scene roots created by a destroy
// hook are destroyed too.
void World::DestroySceneObjects() {
    while (!mSceneRoots.empty()) DestroyNow(mSceneRoots.back());
    CompactComponents();
}

void World::Clear() {
    DestroySceneObjects();
    while (!mPersistentRoots.empty()) DestroyNow(mPersistentRoots.back());
    CompactComponents();
    mPendingStart.clear();
    mPendingAwake.clear();
    mDestroyObjects.clear();
    mDestroyComponents.clear();
}

}  // namespace tw
