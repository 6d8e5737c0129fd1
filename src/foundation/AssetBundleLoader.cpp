/*
 * Keeps loaded bundles in a map owned by the game session, each with its version and cache mode.
 * Load() answers from that map when it can, and otherwise starts LoadAndKeep() as a routine that
 * fills the map and then calls back. The callback can therefore run before Load() returns, and
 * after a failed load it does not run at all.
 */
#include "foundation/AssetBundleLoader.h"

#include <vector>

#include "foundation/RoutineHost.h"
#include "platform/Log.h"

namespace Toolkit {

std::shared_ptr<tw::AssetBundle> AssetBundleLoader::Get(const std::string& url, int version) {
    const auto found = HeldBundles().find(url);
    // A held version 5 serves requests for 3 or 5; a request for 6 gets null, which makes Load()
    // fetch again.
    return found != HeldBundles().end() && found->second.version >= version ? found->second.bundle : nullptr;
}

void AssetBundleLoader::Load(const std::string& url, int version, OnLoaded onLoadComplete, ECacheMode cacheMode) {
    if (std::shared_ptr<tw::AssetBundle> held = Get(url, version)) {
        // Get() just found this address, so operator[] cannot add an empty entry. Even the mode
        // None only changes the label here: the bundle stays held.
        HeldBundles()[url].cacheMode = cacheMode;
        if (onLoadComplete) onLoadComplete(held);
        return;
    }
    RoutineHost::Start(LoadAndKeep(url, version, std::move(onLoadComplete), cacheMode));
}

// The parameters are taken by value because the coroutine outlives the call that started it; its
// frame keeps them alive for the lambda's references during the wait.
tw::Routine AssetBundleLoader::LoadAndKeep(std::string url, int version, OnLoaded onLoadComplete,
                                           ECacheMode cacheMode) {
    co_await tw::BundleCache::Load(url, url, version,
                                   [&](std::shared_ptr<tw::AssetBundle> bundle, const std::string& error) {
                                       if (!bundle) {
                                           tw::Log::Error("[AssetBundleLoader] Load(): " + url + " version " +
                                                          std::to_string(version) + ": " + error);
                                           return;
                                       }
                                       // Stored before the callback runs, so a Get() made from
                                       // inside the callback already finds the bundle.
                                       if (cacheMode != ECacheMode::None)
                                           HeldBundles()[url] = {bundle, version, cacheMode};
                                       // With the mode None and no callback nobody would own the
                                       // bundle, so it is unloaded at once; with a callback it is
                                       // the receiver's to unload.
                                       if (onLoadComplete)
                                           onLoadComplete(bundle);
                                       else if (cacheMode == ECacheMode::None)
                                           bundle->Unload();
                                   });
}

void AssetBundleLoader::Unload(const std::string& url) {
    const auto found = HeldBundles().find(url);
    if (found == HeldBundles().end()) return;
    if (found->second.bundle) found->second.bundle->Unload();
    HeldBundles().erase(found);
}

void AssetBundleLoader::UnloadAll(bool isIncludeUnremovableCache) {
    if (isIncludeUnremovableCache) {
        HeldBundles().clear();
        return;
    }
    // The keys are gathered first because erasing inside the range-for would invalidate the
    // iterator the loop stands on.
    std::vector<std::string> keys;
    for (const auto& [url, held] : HeldBundles())
        if (held.cacheMode != ECacheMode::UnremovableCache) keys.push_back(url);
    for (const std::string& url : keys) HeldBundles().erase(url);
}

}  // namespace Toolkit
