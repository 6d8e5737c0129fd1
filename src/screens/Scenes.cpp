/*
 * Switches scenes, clearing the state that belongs to the scene being left before the new one is
 * loaded.
 */
#include "screens/Scenes.h"

#include <exception>
#include <string>

#include "content/Downloads.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "play/GameStatics.h"
#include "screens/Popups.h"

void Scenes::ChangeScene(SceneName name) {
    if (name == Current()) return;
    ChangeSceneForced(name);
}

void Scenes::ChangeSceneForced(SceneName name) {
    Popups::Stacks().clear();
    tw::Time::timeScale = 1.0f;
    // Recorded before the load, so a second ChangeScene to the same scene returns early instead of
    // loading it twice.
    Current() = name;
    // A failing configuration check never keeps the scene from loading.
    try {
        if (Downloads* downloads = Downloads::Instance()) downloads->CheckConfigs();
    } catch (const std::exception& error) {
        tw::Log::Error(std::string("[Scenes] ChangeScene(): the configuration check failed: ") + error.what());
    }
    // A lock still held by the old scene would otherwise block taps in the new one.
    GameStatics::Current().isAnimating = false;
    tw::SceneManager::LoadScene(SceneNameText(name));
}
