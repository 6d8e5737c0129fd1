#pragma once
#include <map>
#include <memory>
#include <string>

#include "foundation/PrefabPool.h"
#include "platform/GameObject.h"

namespace Toolkit {

// One pool per resource path. Each pool keeps its copies under a child of the
// manager's object named by the path, with the children "Free" and "Occupied".
class PoolManager : public tw::Component {
public:
    PoolManager() { mReceivesFrameCalls = false; }

    // The manager in the loaded scenes, or a new one on an object "MyPoolManager"
    // that survives scene changes.
    static PoolManager* Instance();

    // A hidden copy from the pool of `path` (made on first use), or null when the
    // template cannot be loaded. With `isForceCreate` a new copy is always made.
    tw::GameObject* Use(const std::string& path, bool isForceCreate = false);
    // Hands a copy back to the pool its marker names; anything else is left alone.
    void Return(tw::GameObject* obj);
    // Has the pool of `path` (made on first use) hold at least `count` copies.
    void Reserve(const std::string& path, std::size_t count) { PoolFor(path).Reserve(count); }

private:
    PrefabPool& PoolFor(const std::string& path);
    static tw::GameObject* FindOrCreateChild(tw::GameObject* parent, const std::string& name);

    std::map<std::string, std::unique_ptr<PrefabPool>> _dictPooler;
};

}  // namespace Toolkit
