#include "screens/PopupPause.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "play/GameStatics.h"
#include "play/GameplayScene.h"
#include "screens/Scenes.h"
#include "screens/UiSpin.h"

namespace {
// Music back on and both pause flags down.
void ResumeGame() {
    GameplayScene* scene = GameplayScene::Instance();
    if (GameController* controller = scene ? scene->gameController.Get() : nullptr) controller->Resume();
}
}  // namespace

void PopupPause::Show() {
    PopupPause* popup = CheckInstance();
    if (!popup) return;
    popup->Appear();
    if (popup->objReady) popup->objReady->SetActive(false);
    if (popup->objUi) popup->objUi->SetActive(true);
}

void PopupPause::Appear() {
    Popups::Appear();
    AnimateAppear();
}

void PopupPause::OnResume() {
    if (!TakeTap()) return;
    // Taps stay locked until the dialog has closed.
    GameStatics::Current().isAnimating = true;
    _onClose = ResumeGame;
    if (objUi) objUi->SetActive(false);
    if (objReady) objReady->SetActive(true);
    if (txtCountdown) txtCountdown->SetText(std::to_string(kCountdownFrom));
    if (objWaiting) UiSpin::Start(objWaiting->transform(), kSpinSecondsPerTurn);
    _countdown.Start(kCountdownFrom, kStepSeconds, [self = tw::Ref<PopupPause>(this)](int number) {
        if (self) self->ShowStep(number);
    });
}

void PopupPause::ShowStep(int number) {
    if (txtCountdown) txtCountdown->SetText(std::to_string(number));
    if (number != 0) return;
    if (objWaiting) UiSpin::Stop(objWaiting->transform(), false);
    Disappear();
}

// The game is resumed before the level is set up again, so the new level does not
// start with the music and the pause flags still held.
void PopupPause::OnRestart() {
    CloseByButton([] {
        ResumeGame();
        GameStatics::Current().playFirst = true;
        if (GameplayScene* scene = GameplayScene::Instance()) {
            scene->ReadyPlay();
            scene->ReloadNewgame();
        }
    });
}

// The scene changes at once; the pause is lifted first so the home screen does not
// inherit a paused game.
void PopupPause::OnHome() {
    if (!TakeTap()) return;
    _onClose = nullptr;
    Disappear();
    tw::Tweens::KillAll();
    ResumeGame();
    Scenes::ChangeScene(SceneName::Home);
}
