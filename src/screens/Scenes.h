#pragma once
#include "foundation/GameSession.h"
#include "screens/SceneName.h"

// Every scene change goes through here: it clears the popup stack, resets the time
// scale and the tap lock, and asks for a configuration check before the change.
class Scenes {
public:
    // The scene most recently requested in the game session.
    static SceneName& Current() { return GameSession::Current().Part<Requested>().scene; }

    // Switches to `name` unless it is already the current scene.
    static void ChangeScene(SceneName name);
    // The same without that test, so the current scene can be reloaded.
    static void ChangeSceneForced(SceneName name);

private:
    struct Requested {
        SceneName scene = SceneName::Loading;
    };
};
