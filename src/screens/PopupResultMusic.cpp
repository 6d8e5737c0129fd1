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
std::vector<std::int32_t>& Favourites() {
    DataGameSave::CheckInit();
    return DataGameSave::data->ListFavoriteSong;
}
bool IsFavourite(int level) {
    const std::vector<std::int32_t>& favourites = Favourites();
    return std::find(favourites.begin(), favourites.end(), level) != favourites.end();
}
}  // namespace

void PopupResultMusic::Show(int level, const std::string& NameSong, int diamond, int star, const LevelScore& score) {
    PopupResultMusic* popup = CheckInstance();
    if (!popup) return;
    popup->Appear();
    if (popup->IconEffect) popup->IconEffect->CreateAnim();
    popup->_SetData(level, NameSong, diamond, star, score);
}

void PopupResultMusic::Appear() {
    Popups::Appear();
    _AnimateAppear();
}

void PopupResultMusic::_SetData(int level, const std::string& NameSong, int diamond, int star,
                                const LevelScore& score) {
    _level = level;
    _diamond = diamond;
    _star = star;
    for (int i = 0; i < 3; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (ListObj[index]) ListObj[index]->SetActive(i < star);
        tw::UiGrayscale* grey = _goStars[index] ? _goStars[index]->GetComponent<tw::UiGrayscale>() : nullptr;
        if (grey) grey->SetEnabled(i >= star);
    }
    if (_txtNamesong) _txtNamesong->SetText(NameSong);
    if (_txtDiamond) _txtDiamond->SetText(std::to_string(diamond));
    if (ScoreView) ScoreView->Show(score);
    _PaintHeart();
    if (barNewSong) barNewSong->popup = this;
    ResultPopups::FillPromotedSong(barNewSong.Get());
}

void PopupResultMusic::_PaintHeart() {
    if (Heart) Heart->color = IsFavourite(_level) ? red : tw::Color::White();
}

void PopupResultMusic::OnClose() { _CloseByButton(); }

void PopupResultMusic::OnRetry() {
    if (!_TakeTap()) return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Track_click_tryagain_music();
    _onClose = [] {
        if (GameplayScene* scene = GameplayScene::Instance()) {
            scene->ReadyPlay();
            scene->_ReloadNewgame();
        }
    };
    Disappear();
}

void PopupResultMusic::OnHome() {
    if (!_TakeTap()) return;
    Disappear();
    tw::Tweens::KillAll();
    Scenes::ChangeScene(SceneName::Home);
}

void PopupResultMusic::OnShare() {
    if (!_TakeTap(false)) return;
    ResultPopups::Share(*this);
}

void PopupResultMusic::OnLike() {
    if (!_TakeTap()) return;
    std::vector<std::int32_t>& favourites = Favourites();
    if (IsFavourite(_level))
        std::erase(favourites, _level);
    else
        favourites.push_back(_level);
    _PaintHeart();
}
