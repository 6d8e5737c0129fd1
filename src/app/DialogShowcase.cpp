#include "app/DialogShowcase.h"

#include "authored/MainZephyrScene.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "play/GameController.h"
#include "screens/PopupDownload.h"
#include "screens/PopupMidGame.h"
#include "screens/PopupPause.h"
#include "screens/PopupRating.h"
#include "screens/PopupResultMusic.h"
#include "screens/PopupResultNormal.h"
#include "screens/PopupRevise.h"
#include "screens/PopupSetting.h"

namespace {
// Long enough for the play scene's display to slide in.
constexpr int kFramesBeforeOpening = 30;
}  // namespace

const std::vector<std::string>& DialogShowcase::Names() {
    static const std::vector<std::string> names = {"pause",  "revive",   "result",   "result-music",
                                                   "rating", "mid-game", "settings", "download"};
    return names;
}

void DialogShowcase::Drive() {
    if (mOpened || tw::SceneManager::ActiveSceneName() != MainZephyrScene::kName) return;
    if (++mFramesInPlay < kFramesBeforeOpening) return;
    mOpened = true;
    _Open();
}

void DialogShowcase::_Open() const {
    if (mName == "pause") {
        for (GameController* controller : tw::FindObjectsOfType<GameController>()) controller->Pause();
        PopupPause::Show();
    } else if (mName == "revive") {
        PopupRevise::Show({}, {});
    } else if (mName == "result") {
        PopupResultNormal::Show(false, {.score = 1240, .best = 1240, .isNewBest = true}, 8, 0.6f);
    } else if (mName == "result-music") {
        PopupResultMusic::Show(1, "Tumbling Lights", 12, 2, {.score = 86, .best = 112});
    } else if (mName == "rating") {
        PopupRating::Show({});
    } else if (mName == "mid-game") {
        PopupMidGame::Show(true, {}, false);
    } else if (mName == "settings") {
        PopupSetting::Show();
    } else if (mName == "download") {
        PopupDownload::Show();
    }
}
