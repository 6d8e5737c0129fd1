#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/GameSession.h"
#include "platform/AssetBundle.h"
#include "platform/Routine.h"

namespace Toolkit {

// Loads single bundles by address and version through the versioned bundle cache and
// keeps them by address. Nothing in the shipped game calls it.
class AssetBundleLoader {
public:
    enum class ECacheMode { None = 0, Cache = 1, UnremovableCache = 2 };
    using OnLoaded = std::function<void(std::shared_ptr<tw::AssetBundle>)>;

    // The held bundle when its version is at least `version`, else null.
    static std::shared_ptr<tw::AssetBundle> Get(const std::string& url, int version);
    // Hands a held bundle that is recent enough to `onLoadComplete` at once (its mode
    // updated); else loads it on the persistent routine runner, holds it unless the mode
    // is None, then hands it over. A failure is logged with the address and version.
    static void Load(const std::string& url, int version, OnLoaded onLoadComplete, ECacheMode cacheMode);
    // Unloads the bundle and forgets it.
    static void Unload(const std::string& url);
    // Forgets every bundle (without unloading), the unremovable ones only when asked.
    static void UnloadAll(bool isIncludeUnremovableCache);

private:
    struct Held {
        std::shared_ptr<tw::AssetBundle> bundle;
        int version = 0;
        ECacheMode cacheMode = ECacheMode::None;
    };
    static tw::Routine LoadAndKeep(std::string url, int version, OnLoaded onLoadComplete, ECacheMode cacheMode);
    // The bundles the game session holds, by address.
    static std::map<std::string, Held>& HeldBundles() {
        return GameSession::Current().Part<std::map<std::string, Held>>();
    }
};

}  // namespace Toolkit
