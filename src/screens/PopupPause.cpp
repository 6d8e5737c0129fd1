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
    if (GameController* controller = scene ? scene->_gameController.Get() : nullptr) controller->Resume();
}
}  // namespace

void PopupPause::Show() {
    PopupPause* popup = CheckInstance();
    if (!popup) return;
    popup->Appear();
    if (popup->ObjReady) popup->ObjReady->SetActive(false);
    if (popup->ObjUI) popup->ObjUI->SetActive(true);
}

void PopupPause::Appear() {
    Popups::Appear();
    AnimateAppear();
}

void PopupPause::OnResume() {
    if (!TakeTap()) return;
    // Taps stay locked until the dialog has closed.
    GameStatics::Current().IsAnimating = true;
    _onClose = ResumeGame;
    if (ObjUI) ObjUI->SetActive(false);
    if (ObjReady) ObjReady->SetActive(true);
    if (TxtCountdown) TxtCountdown->SetText(std::to_string(kCountdownFrom));
    if (ObjWaiting) UiSpin::Start(ObjWaiting->transform(), kSpinSecondsPerTurn);
    _countdown.Start(kCountdownFrom, kStepSeconds, [self = tw::Ref<PopupPause>(this)](int number) {
        if (self) self->ShowStep(number);
    });
}

void PopupPause::ShowStep(int number) {
    if (TxtCountdown) TxtCountdown->SetText(std::to_string(number));
    if (number != 0) return;
    if (ObjWaiting) UiSpin::Stop(ObjWaiting->transform(), false);
    Disappear();
}

// The game is resumed before the level is set up again, so the new level does not
// start with the music and the pause flags still held.
void PopupPause::OnRestart() {
    CloseByButton([] {
        ResumeGame();
        GameStatics::Current().PlayFirst = true;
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
