/*
 * Opens the Arcade result, fills it from the score, gems and share passed in, and takes the level
 * from the shared game data. Retry is split in two: the scene is made ready at the tap, and the
 * new game loads from _onClose. Going home ends the running tweens and changes scene without
 * waiting.
 */
#include "screens/PopupResultNormal.h"

#include <string>

#include "config/DataManager.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameStatics.h"
#include "play/GameplayScene.h"
#include "screens/AnimIcon.h"
#include "screens/ResultPopups.h"
#include "screens/ResultScoreView.h"
#include "screens/Scenes.h"
#include "screens/SongResultBar.h"
#include "services/AnalyticsManager.h"

void PopupResultNormal::Show(bool /*IsWin*/, const LevelScore& score, int diamond, float process) {
    PopupResultNormal* popup = CheckInstance();
    if (!popup) return;
    popup->Appear();
    if (popup->iconEffect) popup->iconEffect->CreateAnim();
    popup->ApplyData(score, diamond, process);
}

void PopupResultNormal::Appear() {
    Popups::Appear();
    AnimateAppear();
}

void PopupResultNormal::ApplyData(const LevelScore& score, int diamond, float process) {
    // The level is not passed in, so arcadeLevel must still be the one to report when Show is
    // called; 7 is shown as 7 to 8.
    const int level = Data().arcadeLevel;
    if (scoreView) scoreView->Show(score);
    if (txtDiamond) txtDiamond->SetText(std::to_string(diamond));
    if (txtLvfrom) txtLvfrom->SetText(std::to_string(level));
    if (txtLvto) txtLvto->SetText(std::to_string(level + 1));
    // A share of 0.25 gives a fill 184 wide and 21 high. The share is not clamped, so it has to
    // lie between 0 and 1 to fit the bar, and the unchecked cast needs the fill to have a
    // RectTransform.
    if (barProcess)
        static_cast<tw::RectTransform*>(barProcess->transform())->SetSizeDelta({process * kBarFullWidth, kBarHeight});
    if (barNewSong) barNewSong->popup2 = this;
    ResultPopups::FillPromotedSong(barNewSong.Get());
}

void PopupResultNormal::OnRetry() {
    if (!TakeTap()) return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackClickTryagainLevel();
    // The flag is set before both ReadyPlay and the later reload, so it is already up when either
    // runs.
    GameStatics::Current().playFirst = true;
    if (GameplayScene* scene = GameplayScene::Instance()) scene->ReadyPlay();
    _onClose = [] {
        if (GameplayScene* scene = GameplayScene::Instance()) scene->ReloadNewgame();
    };
    Disappear();
}

void PopupResultNormal::OnHome() {
    if (!TakeTap()) return;
    tw::Tweens::KillAll();
    Disappear();
    Scenes::ChangeScene(SceneName::Home);
}

void PopupResultNormal::OnShare() {
    if (!TakeTap(false)) return;
    ResultPopups::Share(*this);
}
