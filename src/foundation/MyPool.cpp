/*
 * Moves copies of one template between a free and an occupied list, changing parent holder and
 * list together. Use takes from the free list and falls back to Create; Return is the way back,
 * and Reserve fills the pool by creating and returning copies. An entry reads as null once its
 * copy is destroyed, so the lists can hold dead entries until Remove prunes them.
 */
#include "foundation/MyPool.h"

#include <algorithm>

#include "foundation/MyPooledObject.h"
#include "platform/Log.h"

namespace MyClasses {

MyPool::MyPool(std::string path, tw::GameObject* rootFree, tw::GameObject* rootOccupied)
    : mPath(std::move(path)), mFree(rootFree), mOccupied(rootOccupied) {
    const auto slash = mPath.find_last_of('/');
    // "UI/Popup/Shop" gives "Shop"; a path without a slash is used whole.
    mObjectName = slash == std::string::npos ? mPath : mPath.substr(slash + 1);
}

tw::GameObject* MyPool::Use() {
    for (const tw::Ref<tw::GameObject>& entry : mListFreeObject) {
        tw::GameObject* copy = entry.Get();
        if (!copy || copy->IsDestroyPending() || copy->activeInHierarchy()) continue;
        copy->transform()->SetParent(mOccupied->transform(), false);
        copy->SetActive(false);
        AddOnce(mListOccupiedObject, copy);
        // Remove changes the list being walked, so the loop must be left right after it.
        Remove(mListFreeObject, copy);
        return copy;
    }
    return Create();
}

tw::GameObject* MyPool::Create() {
    if (!mTemplate) {
        mTemplate = tw::Resources::Load<tw::Prefab>(mPath);
        if (!mTemplate) {
            tw::Log::Error("[MyPool] Create(): Could not find file \"" + mPath + "\"");
            return nullptr;
        }
    }
    tw::GameObject* copy = tw::Instantiate(mTemplate, mOccupied->transform());
    if (!copy) return nullptr;
    copy->SetActive(false);
    copy->name = mObjectName;
    // A marker that the template already carries is reused, with its path overwritten.
    MyPooledObject* marker = copy->GetComponent<MyPooledObject>();
    if (!marker) marker = copy->AddComponent<MyPooledObject>();
    marker->SetPool(mPath);
    mListOccupiedObject.emplace_back(copy);
    return copy;
}

void MyPool::Return(tw::GameObject* obj) {
    if (!obj) return;
    obj->transform()->SetParent(mFree->transform(), false);
    obj->SetActive(false);
    // Returning the same copy twice leaves a single entry.
    AddOnce(mListFreeObject, obj);
    Remove(mListOccupiedObject, obj);
}

void MyPool::Reserve(std::size_t count) {
    const auto live = [](const ObjectList& list) {
        return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const auto& e) { return e.Get(); }));
    };
    // Either list may come to hold every copy; sized now, neither grows while they are in use.
    mListFreeObject.reserve(count);
    mListOccupiedObject.reserve(count);
    // Only living copies count: with 2 free and 1 occupied, a count of 5 makes 2 more, each
    // passing through the occupied list to the free one.
    for (std::size_t held = live(mListFreeObject) + live(mListOccupiedObject); held < count; ++held) {
        tw::GameObject* copy = Create();
        if (!copy) return;
        Return(copy);
    }
}

void MyPool::AddOnce(ObjectList& list, tw::GameObject* obj) {
    if (std::find(list.begin(), list.end(), obj) == list.end()) list.emplace_back(obj);
}

// Also drops the entries of copies that no longer exist.
void MyPool::Remove(ObjectList& list, tw::GameObject* obj) {
    std::erase_if(list, [obj](const tw::Ref<tw::GameObject>& entry) { return !entry || entry == obj; });
}

}  // namespace MyClasses
