/*
 * Opens the song result, copies the outcome into the dialog's fields and widgets, and handles its
 * buttons. The favourite list lives in the save record: OnLike edits it there and PaintHeart reads
 * it back for the level stored by ApplyData. Retry leaves its work in _onClose for after the
 * close, while going home changes the scene at once.
 */
#include "screens/PopupResultMusic.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGrayscale.h"
#include "play/GameplayScene.h"
#include "playerdata/DataGameSave.h"
#include "screens/AnimIcon.h"
#include "screens/ResultPopups.h"
#include "screens/ResultScoreView.h"
#include "screens/Scenes.h"
#include "screens/SongResultBar.h"
#include "services/AnalyticsManager.h"

namespace {
// Returns a reference into the save record, so a change made through it changes the record itself.
std::vector<std::int32_t>& Favourites() {
    DataGameSave::CheckInit();
    return DataGameSave::Record()->listFavoriteSong;
}
bool IsFavourite(int level) {
    const std::vector<std::int32_t>& favourites = Favourites();
    return std::find(favourites.begin(), favourites.end(), level) != favourites.end();
}
}  // namespace

void PopupResultMusic::Show(int level, const std::string& songTitle, int diamond, int star, const LevelScore& score) {
    PopupResultMusic* popup = CheckInstance();
    if (!popup) return;
    popup->Appear();
    if (popup->iconEffect) popup->iconEffect->CreateAnim();
    popup->ApplyData(level, songTitle, diamond, star, score);
}

void PopupResultMusic::Appear() {
    Popups::Appear();
    AnimateAppear();
}

void PopupResultMusic::ApplyData(int songLevel, const std::string& songTitle, int gemsWon, int starsWon,
                                 const LevelScore& score) {
    level = songLevel;
    diamond = gemsWon;
    star = starsWon;
    // Both states are written for each of the three stars, so nothing from an earlier result
    // remains. With 2 stars won, objects 0 and 1 are shown and only image 2 is grey.
    for (int i = 0; i < 3; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (listObj[index]) listObj[index]->SetActive(i < starsWon);
        tw::UiGrayscale* grey = goStars[index] ? goStars[index]->GetComponent<tw::UiGrayscale>() : nullptr;
        if (grey) grey->SetEnabled(i >= starsWon);
    }
    if (txtSongTitle) txtSongTitle->SetText(songTitle);
    if (txtDiamond) txtDiamond->SetText(std::to_string(gemsWon));
    if (scoreView) scoreView->Show(score);
    // This needs the level field set above, as the heart is looked up by it.
    PaintHeart();
    if (barNewSong) barNewSong->popup = this;
    ResultPopups::FillPromotedSong(barNewSong.Get());
}

void PopupResultMusic::PaintHeart() {
    if (heart) heart->color = IsFavourite(level) ? red : tw::Color::White();
}

void PopupResultMusic::OnClose() { CloseByButton(); }

void PopupResultMusic::OnRetry() {
    if (!TakeTap()) return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackClickTryagainMusic();
    // The scene is looked up when the callback runs, not at the tap, because it may have gone in
    // between.
    _onClose = [] {
        if (GameplayScene* scene = GameplayScene::Instance()) {
            scene->ReadyPlay();
            scene->ReloadNewgame();
        }
    };
    Disappear();
}

void PopupResultMusic::OnHome() {
    if (!TakeTap()) return;
    Disappear();
    // Coming after Disappear, this also ends tweens that the closing has started, before the scene
    // changes.
    tw::Tweens::KillAll();
    Scenes::ChangeScene(SceneName::Home);
}

void PopupResultMusic::OnShare() {
    if (!TakeTap(false)) return;
    ResultPopups::Share(*this);
}

void PopupResultMusic::OnLike() {
    if (!TakeTap()) return;
    std::vector<std::int32_t>& favourites = Favourites();
    // std::erase removes every equal entry, so a level listed twice is cleared by one tap. The
    // heart is painted after the edit because its colour comes from the list.
    if (IsFavourite(level))
        std::erase(favourites, level);
    else
        favourites.push_back(level);
    PaintHeart();
}
