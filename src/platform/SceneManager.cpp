#include "platform/SceneManager.h"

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
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return Builders().count(name) != 0; }

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("[SceneManager] LoadScene(): no scene named \"" + name + "\"");
        return false;
    }
    if (gInFrame) {
        gPending = name;
        return true;
    }
    return LoadSceneNow(name);
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("[SceneManager] LoadScene(): no scene named \"" + name + "\"");
        return false;
    }
    gPending.clear();
    World::Get().FlushDestroys();
    World::Get().DestroySceneObjects();
    gActive = name;
    {
        World::BuildScope scope;
        it->second();
    }
    auto callbacks = sceneLoaded;
    for (auto& callback : callbacks) callback(name);
    return true;
}

const std::string& SceneManager::ActiveSceneName() { return gActive; }

const std::vector<GameObject*>& SceneManager::GetRootGameObjects() { return World::Get().SceneRoots(); }

void SceneManager::ApplyPendingLoad() {
    if (gPending.empty()) return;
    const std::string name = gPending;
    LoadSceneNow(name);
}

bool SceneManager::HasPendingLoad() { return !gPending.empty(); }
void SceneManager::SetInFrame(bool inFrame) { gInFrame = inFrame; }

void SceneManager::Reset() {
    gActive.clear();
    gPending.clear();
    sceneLoaded.clear();
}

}  // namespace tw
