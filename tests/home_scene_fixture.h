#pragma once
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/audio/AudioClip.h"
#include "play/GameManager.h"
#include "play_dialog_fixture.h"
#include "playerdata/DataGameSave.h"
#include "screens/Popups.h"

// The home screen with the run's song list, the dialog flags fresh and a scripted ad
// network; dialogs and row templates can be opened or instantiated over it.
class HomeSceneFixture : public PlayDialogFixture {
protected:
    void SetUp() override {
        PlayDialogFixture::SetUp();
        tw::AudioClip::RegisterLoader();
        DataGameSave::CheckInit();
        tw::GameObject::Create("GameManager")->AddComponent<GameManager>();
        EnterHome();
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
