#pragma once
#include <algorithm>
#include <vector>

namespace tw {

// The live components of one kind that the renderer visits (cameras, mesh
// renderers, particle systems), in the order they were enabled. Components add
// themselves in OnEnable and leave in OnDisable, so inactive objects are absent.
template <class T>
class RenderList {
public:
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) {
        auto& items = Items();
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
    }
    // Never destroyed: components torn down during static destruction may still leave.
    static std::vector<T*>& Items() {
        static auto* items = new std::vector<T*>;
        return *items;
    }
};

}  // namespace tw
