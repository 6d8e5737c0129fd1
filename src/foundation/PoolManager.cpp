/*
 * Hands out pooled objects by prefab path, with one PrefabPool per path. Use() gets the pool from
 * PoolFor(), which makes it on first need, and Return() finds it again through the path in the
 * object's PooledObject marker.
 */
#include "foundation/PoolManager.h"

#include "foundation/FindOrCreateComponent.h"
#include "foundation/PooledObject.h"
#include "foundation/Utilities.h"

namespace Toolkit {

PoolManager* PoolManager::Instance() { return FindOrCreateComponent<PoolManager>("PoolManager"); }

tw::GameObject* PoolManager::Use(const std::string& path, bool isForceCreate) {
    PrefabPool& pool = PoolFor(path);
    return isForceCreate ? pool.Create() : pool.Use();
}

void PoolManager::Return(tw::GameObject* obj) {
    if (!obj) return;
    const PooledObject* marker = obj->GetComponent<PooledObject>();
    if (!marker) return;
    // Looks up without creating: an object whose path has no pool here is left as it is.
    auto pool = _dictPooler.find(marker->Pool());
    if (pool != _dictPooler.end()) pool->second->Return(obj);
}

PrefabPool& PoolManager::PoolFor(const std::string& path) {
    auto it = _dictPooler.find(path);
    if (it == _dictPooler.end()) {
        tw::GameObject* holder = FindOrCreateChild(gameObject(), path);
        auto pool = std::make_unique<PrefabPool>(path, FindOrCreateChild(holder, "Free"),
                                                 FindOrCreateChild(holder, "Occupied"));
        // The map holds the pool through a pointer, so the returned reference stays good as more
        // pools are added.
        it = _dictPooler.emplace(path, std::move(pool)).first;
    }
    return *it->second;
}

tw::GameObject* PoolManager::FindOrCreateChild(tw::GameObject* parent, const std::string& name) {
    // A child already bearing the name is used again, so holders are not doubled.
    if (tw::GameObject* child = Utilities::FindObjectInFirstLayer(parent, name)) return child;
    return tw::GameObject::Create(name, parent->transform());
}

}  // namespace Toolkit
