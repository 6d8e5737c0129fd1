/*
 * Maps each resource path to its own MyPool, made by PoolFor the first time the path is needed.
 * Use and Reserve are given the path; Return reads it from the MyPooledObject marker that
 * MyPool::Create put on the copy. Copies without a marker, or with an unknown path, are ignored.
 */
#include "foundation/MyPoolManager.h"

#include "foundation/MyPooledObject.h"
#include "foundation/MyUtilities.h"

namespace MyClasses {

MyPoolManager* MyPoolManager::Instance() {
    if (MyPoolManager* found = mInstance.Get()) return found;
    // The recursive lock lets the same thread enter again, should creating the component lead back
    // here.
    std::lock_guard<std::recursive_mutex> lock(mSingletonLock);
    for (MyPoolManager* candidate : tw::FindObjectsOfType<MyPoolManager>()) {
        if (!candidate->isActiveAndEnabled()) continue;
        mInstance = candidate;
        break;
    }
    // A manager already in the scene is used as it is, without being marked to survive scene
    // changes.
    if (!mInstance) {
        tw::GameObject* object = tw::GameObject::Create("MyPoolManager");
        mInstance = object->AddComponent<MyPoolManager>();
        tw::DontDestroyOnLoad(object);
    }
    return mInstance.Get();
}

tw::GameObject* MyPoolManager::Use(const std::string& path, bool isForceCreate) {
    MyPool& pool = PoolFor(path);
    return isForceCreate ? pool.Create() : pool.Use();
}

void MyPoolManager::Return(tw::GameObject* obj) {
    if (!obj) return;
    const MyPooledObject* marker = obj->GetComponent<MyPooledObject>();
    if (!marker) return;
    // Unlike PoolFor, find makes no pool for an unknown path.
    auto pool = mDictPooler.find(marker->Pool());
    if (pool != mDictPooler.end()) pool->second->Return(obj);
}

MyPool& MyPoolManager::PoolFor(const std::string& path) {
    auto it = mDictPooler.find(path);
    if (it == mDictPooler.end()) {
        tw::GameObject* holder = FindOrCreateChild(gameObject(), path);
        auto pool =
            std::make_unique<MyPool>(path, FindOrCreateChild(holder, "Free"), FindOrCreateChild(holder, "Occupied"));
        it = mDictPooler.emplace(path, std::move(pool)).first;
    }
    // Pools are not erased, so the reference stays valid as others are added.
    return *it->second;
}

tw::GameObject* MyPoolManager::FindOrCreateChild(tw::GameObject* parent, const std::string& name) {
    if (tw::GameObject* child = MyUtilities::FindObjectInFirstLayer(parent, name)) return child;
    return tw::GameObject::Create(name, parent->transform());
}

}  // namespace MyClasses
