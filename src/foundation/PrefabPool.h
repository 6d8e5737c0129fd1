#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Resources.h"

namespace Toolkit {

// Copies of the template stored at one resource path, kept in two lists: free
// copies wait hidden under `rootFree`, occupied ones have been handed out. Copies
// are never destroyed by the pool; one destroyed by its user is dropped from the lists.
class PrefabPool {
public:
    PrefabPool(std::string path, tw::GameObject* rootFree, tw::GameObject* rootOccupied);

    const std::string& Name() const { return _path; }

    // A free copy that is not shown (and not being destroyed), else a new one; hidden either way.
    tw::GameObject* Use();
    // A new hidden copy under the occupied holder, or null when the template is missing.
    tw::GameObject* Create();
    // Back under the free holder, hidden.
    void Return(tw::GameObject* obj);
    // Makes hidden copies under the free holder until the pool holds `count` copies,
    // free and occupied together, so a user that knows its most can have them made
    // before it needs them. Stops early when the template is missing.
    void Reserve(std::size_t count);

private:
    using ObjectList = std::vector<tw::Ref<tw::GameObject>>;
    static void AddOnce(ObjectList& list, tw::GameObject* obj);
    static void Remove(ObjectList& list, tw::GameObject* obj);

    std::string _path;
    std::string _objectName;
    const tw::Prefab* _template = nullptr;
    tw::GameObject* _free;
    tw::GameObject* _occupied;
    ObjectList _listFreeObject;
    ObjectList _listOccupiedObject;
};

}  // namespace Toolkit
