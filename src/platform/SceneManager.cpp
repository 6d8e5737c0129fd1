/*
 * Swaps scenes by tearing down the current one's objects and running the builder registered for
 * the next. LoadScene builds at once outside a frame and otherwise only stores the name in
 * gPending, which ApplyPendingLoad hands to Build later, so objects are not destroyed under the
 * code of a running frame. Both ways end in Build, whose order matters: unloading hooks,
 * destruction, builder, then sceneLoaded.
 */
#include "platform/SceneManager.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace tw {

std::vector<std::function<void(const std::string&)>> SceneManager::sceneLoaded;

namespace {
std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}
std::string gActive;
std::string gPending;
bool gInFrame = false;
unsigned gLoadRequests = 0;  // asked for, not carried out: a pending change counts once
std::vector<void (*)(const std::string&)> gUnloadingHooks;

bool Known(const std::string& name) {
    if (Builders().count(name) != 0) return true;
    Log::Error("[SceneManager] LoadScene(): no scene named \"" + name + "\"");
    return false;
}

// Replaces the scene objects with the scene built by `name`'s builder.
void Build(const std::string& name) {
    // Cleared first, so a LoadScene made during a frame by a hook, the builder or a callback stays
    // pending instead of being wiped.
    gPending.clear();
    World::Get().FlushDestroys();
    if (!gActive.empty()) {
        // Looped over as a copy, so a hook may add another without breaking the loop.
        const auto hooks = gUnloadingHooks;
        for (auto* hook : hooks) hook(gActive);
    }
    World::Get().DestroySceneObjects();
    gActive = name;
    {
        World::BuildScope scope;
        Builders().at(name)();
    }
    auto callbacks = SceneManager::sceneLoaded;
    for (auto& callback : callbacks) callback(name);
}
}  // namespace

void SceneManager::AddUnloadingHook(void (*hook)(const std::string& scene)) {
    if (std::find(gUnloadingHooks.begin(), gUnloadingHooks.end(), hook) == gUnloadingHooks.end())
        gUnloadingHooks.push_back(hook);
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return Builders().count(name) != 0; }

bool SceneManager::LoadScene(const std::string& name) {
    if (!gInFrame) return LoadSceneNow(name);
    if (!Known(name)) return false;
    ++gLoadRequests;
    // The last request in a frame wins: after A and then B only B is built, though gLoadRequests
    // grew by two.
    gPending = name;
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!Known(name)) return false;
    ++gLoadRequests;
    Build(name);
    return true;
}

const std::string& SceneManager::ActiveSceneName() { return gActive; }

unsigned SceneManager::LoadRequests() { return gLoadRequests; }

const std::vector<GameObject*>& SceneManager::GetRootGameObjects() { return World::Get().SceneRoots(); }

void SceneManager::ApplyPendingLoad() {
    if (gPending.empty()) return;
    // Copied because Build takes a reference and clears gPending before using the name.
    const std::string name = gPending;
    Build(name);
}

bool SceneManager::HasPendingLoad() { return !gPending.empty(); }
void SceneManager::SetInFrame(bool inFrame) { gInFrame = inFrame; }

// Registered builders, the request count and the in-frame flag survive.
void SceneManager::Reset() {
    gActive.clear();
    gPending.clear();
    sceneLoaded.clear();
    gUnloadingHooks.clear();
}

}  // namespace tw
