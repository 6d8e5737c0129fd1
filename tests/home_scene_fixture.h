#pragma once
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "play/GameManager.h"
#include "play_dialog_fixture.h"
#include "playerdata/DataGameSave.h"
#include "screens/Popups.h"

// The run's song list and a fresh save, the dialog flags fresh and a scripted ad network,
// ready to enter the home screen; dialogs and row templates can be opened or
// instantiated over it.
class HomeSceneFixture : public PlayDialogFixture {
protected:
    void SetUp() override {
        PlayDialogFixture::SetUp();
        DataGameSave::CheckInit();
        tw::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    void EnterHome() {
        tw::SceneManager::LoadSceneNow("Home");
        Step(2);
    }
    // A copy of the template at `path` on the dialogs' canvas.
    tw::GameObject* Instantiate(const char* path) {
        tw::GameObject* object =
            tw::Instantiate(tw::Resources::Load<tw::Prefab>(path), Popups::CanvasPopup2()->transform());
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
};
