#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tw {

class GameObject;

// Scenes are built by registered builder functions. Loading one destroys every
// object that does not survive scene changes and builds the new scene.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Inside a frame the change happens at the end of it; outside, at once.
    // Returns false (and logs) for an unknown scene.
    static bool LoadScene(const std::string& name);
    // Changes scene at once (start-up and tests).
    static bool LoadSceneNow(const std::string& name);
    static const std::string& ActiveSceneName();
    // How many scene loads have been asked for (each LoadScene or LoadSceneNow that
    // found its scene), so work that outlives a change can tell one happened.
    static unsigned LoadRequests();
    static const std::vector<GameObject*>& GetRootGameObjects();

    // Called after each scene has been built.
    static std::vector<std::function<void(const std::string&)>> sceneLoaded;
    // Adds a hook called with the scene going away, just before its objects are
    // destroyed, while they still stand: what should outlive the scene can be taken out
    // of it then. Adding a hook again does nothing; Reset forgets them.
    static void AddUnloadingHook(void (*hook)(const std::string& scene));

    // Frame loop: runs a change requested during the frame.
    static void ApplyPendingLoad();
    static bool HasPendingLoad();
    static void SetInFrame(bool inFrame);
    static void Reset();
};

}  // namespace tw
