#include "screens/Scenes.h"

#include "content/Downloads.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "play/GameStatics.h"
#include "screens/Popups.h"

void Scenes::ChangeScene(SceneName name) {
    if (name == Current) return;
    ChangeSceneForced(name);
}

void Scenes::ChangeSceneForced(SceneName name) {
    Popups::Stacks.clear();
    tw::Time::timeScale = 1.0f;
    Current = name;
    if (Downloads* downloads = Downloads::Instance()) downloads->CheckConfigs();
    GameStatics::IsAnimating = false;
    tw::SceneManager::LoadScene(SceneNameText(name));
}
