/*
 * Hands out hidden copies of one template and takes them back, moving each copy between a free and
 * an occupied list while its parent changes to match. Use takes a waiting copy before it turns to
 * Create, which loads the template when first needed; Reserve runs Create and Return in pairs to
 * stock the free side.
 */
#include "foundation/PrefabPool.h"

#include <algorithm>

#include "foundation/PooledObject.h"
#include "platform/Log.h"

namespace Toolkit {

PrefabPool::PrefabPool(std::string path, tw::GameObject* rootFree, tw::GameObject* rootOccupied)
    : _path(std::move(path)), _free(rootFree), _occupied(rootOccupied) {
    // "ui/Coin" gives the name "Coin"; a path without a slash is used whole.
    const auto slash = _path.find_last_of('/');
    _objectName = slash == std::string::npos ? _path : _path.substr(slash + 1);
}

tw::GameObject* PrefabPool::Use() {
    for (const tw::Ref<tw::GameObject>& entry : _listFreeObject) {
        tw::GameObject* copy = entry.Get();
        if (!copy || copy->IsDestroyPending() || copy->activeInHierarchy()) continue;
        copy->transform()->SetParent(_occupied->transform(), false);
        copy->SetActive(false);
        AddOnce(_listOccupiedObject, copy);
        // Erasing invalidates the loop's iterators, so the return has to follow at once; `copy` is
        // a plain pointer taken out beforehand.
        Remove(_listFreeObject, copy);
        return copy;
    }
    return Create();
}

tw::GameObject* PrefabPool::Create() {
    // A failed load leaves the pointer null, so the next call tries again.
    if (!_template) {
        _template = tw::Resources::Load<tw::Prefab>(_path);
        if (!_template) {
            tw::Log::Error("[PrefabPool] Create(): Could not find file \"" + _path + "\"");
            return nullptr;
        }
    }
    tw::GameObject* copy = tw::Instantiate(_template, _occupied->transform());
    if (!copy) return nullptr;
    copy->SetActive(false);
    copy->name = _objectName;
    // A marker that the template already carries is reused, so the copy does not get a second one.
    PooledObject* marker = copy->GetComponent<PooledObject>();
    if (!marker) marker = copy->AddComponent<PooledObject>();
    marker->SetPool(_path);
    _listOccupiedObject.emplace_back(copy);
    return copy;
}

void PrefabPool::Return(tw::GameObject* obj) {
    if (!obj) return;
    obj->transform()->SetParent(_free->transform(), false);
    obj->SetActive(false);
    // Returning the same copy twice leaves a single free entry.
    AddOnce(_listFreeObject, obj);
    Remove(_listOccupiedObject, obj);
}

void PrefabPool::Reserve(std::size_t count) {
    const auto live = [](const ObjectList& list) {
        return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const auto& e) { return e.Get(); }));
    };
    // Either list may come to hold every copy; sized now, neither grows while they are in use.
    _listFreeObject.reserve(count);
    _listOccupiedObject.reserve(count);
    // Entries whose object is gone do not count: with 3 live copies and a count of 5, two are
    // made.
    for (std::size_t held = live(_listFreeObject) + live(_listOccupiedObject); held < count; ++held) {
        tw::GameObject* copy = Create();
        if (!copy) return;
        Return(copy);
    }
}

void PrefabPool::AddOnce(ObjectList& list, tw::GameObject* obj) {
    if (std::find(list.begin(), list.end(), obj) == list.end()) list.emplace_back(obj);
}

// Also drops the entries of copies that no longer exist.
void PrefabPool::Remove(ObjectList& list, tw::GameObject* obj) {
    std::erase_if(list, [obj](const tw::Ref<tw::GameObject>& entry) { return !entry || entry == obj; });
}

}  // namespace Toolkit
