#include "screens/SongCellView.h"

#include <algorithm>
#include <string>

#include "config/DataManager.h"
#include "content/Downloads.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play/SongInfo.h"
#include "play/Sounds.h"
#include "playerdata/DataGameSave.h"
#include "screens/PopupDownload.h"
#include "screens/PopupResultMusic.h"
#include "screens/PopupResultNormal.h"
#include "screens/SongUnlocks.h"
#include "screens/Toast.h"
#include "screens/UiSpin.h"
#include "services/AdManager.h"
#include "services/GameCenter.h"

namespace {

// The sprite name is in single quotes: a localization table cell cannot hold a double quote.
constexpr char kNotEnoughGems[] = "You don't have enough <sprite='Icon Gem' index=0>!";
constexpr std::size_t kUnlockAchievementCount = 20;

bool Contains(const std::vector<std::int32_t>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void SetSprite(tw::Image* image, const tw::Sprite* sprite) {
    if (image) image->SetSprite(sprite);
}

// The result bar's unlock: the song is added, and the twentieth unlocked song is
// reported as an achievement.
void UnlockFromResult(int level) {
    SongUnlocks::Unlock(level);
    GameCenter* center = GameCenter::Instance();
    if (center && SongUnlocks::List().size() >= kUnlockAchievementCount)
        center->SubmitAchievement(AchievementNames::Unlock20songs);
}
}  // namespace

void SongCellView::SetData(SongInfo* info, int dataIndex) {
    IsPlay = false;
    _Detach();
    DataIndex = dataIndex;
    _info = info;
    _song = info ? info->data() : std::nullopt;
    Level = _song ? _song->Level : 0;
    if (SongName) SongName->SetText(_song ? _song->Namesong : "");
    if (info) {
        info->selectedChanged = [self = tw::Ref<SongCellView>(this), level = Level](bool selected) {
            if (self && self->Level == level) self->SelectedChanged(selected);
        };
        SelectedChanged(info->Selected());
    }
    DataGameSave::CheckInit();
    if (IconHeart) IconHeart->color = colorHeart[Contains(DataGameSave::data->ListFavoriteSong, Level) ? 1 : 0];
    _ShowSpinner(false);
    if (CheckAudio()) {
        if (Data().MusicLevel == Level && GameStatics::IsPlaySong)
            UiSpin::Start(Disk.Get(), kDiskSecondsPerTurn);
        else
            UiSpin::Stop(Disk.Get(), true);
    } else {
        UiSpin::Stop(Disk.Get(), true);
        if (Contains(GameStatics::ListDownloading, Level)) _ShowSpinner(true);
    }
    _PaintStars();
    _PaintPrice();
    _PaintBackground();
}

void SongCellView::SelectedChanged(bool selected) {
    if (!PlayImg) return;
    if (!CheckAudio()) {
        SetSprite(PlayImg.Get(), PlaySpr[2]);
        if (PriceIconImg) UiSpin::StopPulse(PriceIconImg->transform());
        return;
    }
    _PaintPlaying(Data().MusicLevel == Level && GameStatics::IsPlaySong);
    if (!selected)
        UiSpin::Stop(Disk.Get(), false);
    else if (GameStatics::IsPlaySong)
        UiSpin::Start(Disk.Get(), kDiskSecondsPerTurn);
}

bool SongCellView::CheckAudio() const {
    if (!_song) return false;
    if (GameManager::BuiltInClip(*_song)) return true;
    Downloads::Ensure();
    return Downloads::IsSongDownloaded(_song->File_Name);
}

void SongCellView::OnResult() {
    if (GameStatics::IsAnimating || !_song) return;
    Sounds::PlayButtonClick();
    const int level = Level;
    if (SongUnlocks::IsUnlocked(level)) {
        _NewSongResult(nullptr);
    } else if (_song->Price <= 0) {
        AdManager* ads = AdManager::Instance();
        if (!ads) return;
        ads->ShowVideo([self = tw::Ref<SongCellView>(this), level] {
            if (self) self->_NewSongResult([level] { UnlockFromResult(level); });
        });
    } else if (Data().Gold() < _song->Price) {
        Toast::Show(kNotEnoughGems);
    } else {
        _NewSongResult([level, price = _song->Price] {
            Data().SetGold(Data().Gold() - price);
            UnlockFromResult(level);
        });
    }
}

void SongCellView::OnResultPlay() {
    if (GameStatics::IsAnimating || !_song) return;
    Sounds::PlayButtonClick();
    if (!CheckAudio()) {
        _Download(false, [self = tw::Ref<SongCellView>(this)] {
            if (self) self->_StartResultPreview();
        });
        return;
    }
    if (IsPlay)
        _StopResultPreview();
    else
        _StartResultPreview();
}

void SongCellView::OnDestroy() { _Detach(); }

void SongCellView::_Detach() {
    GameManager* manager = GameManager::Instance();
    if (!_info || !manager || Level < 1 || Level > static_cast<int>(manager->songList.size())) return;
    SongInfo& bound = manager->songList[static_cast<std::size_t>(Level - 1)];
    if (&bound == _info) bound.selectedChanged = nullptr;
}

void SongCellView::_ShowSpinner(bool on) {
    if (!linedown) return;
    linedown->SetActive(on);
    if (on)
        UiSpin::Start(linedown->transform(), kSpinnerSecondsPerTurn);
    else
        UiSpin::Stop(linedown->transform(), true);
}

void SongCellView::_PaintStars() {
    const int stars = Level > 0 ? Data().GetMusicStar(Level) : 0;
    for (std::size_t i = 0; i < ListStar.size(); ++i)
        if (ListStar[i]) ListStar[i]->color = static_cast<int>(i) < stars ? starOn : starOff;
}

void SongCellView::_PaintPrice() {
    const bool unlocked = SongUnlocks::IsUnlocked(Level);
    const bool byGems = !unlocked && _song && _song->Price > 0;
    SetSprite(PriceIconImg.Get(), PlayPrice[unlocked ? 0 : byGems ? 2 : 1]);
    if (TxtPrice) TxtPrice->SetText(byGems ? std::to_string(_song->Price) : "");
    if (TxtWatchAd) TxtWatchAd->SetActive(!unlocked && !byGems);
}

void SongCellView::_PaintBackground() {
    if (!_song || !Bar) return;
    if (_song->Mucdo == "hard")
        Bar->SetSprite(BarBgSpr[2]);
    else if (_song->Mucdo == "normal")
        Bar->SetSprite(BarBgSpr[1]);
    else if (_song->Mucdo == "easy")
        Bar->SetSprite(BarBgSpr[0]);
}

void SongCellView::_PaintPlaying(bool playing) {
    SetSprite(PlayImg.Get(), PlaySpr[playing ? 1 : 0]);
    if (!PriceIconImg) return;
    if (playing)
        UiSpin::Pulse(PriceIconImg->transform(), kPricePulseScale, kPricePulseSeconds);
    else
        UiSpin::StopPulse(PriceIconImg->transform());
}

void SongCellView::_StartResultPreview() {
    IsPlay = true;
    GameStatics::IsPlaySong = true;
    if (GameManager* manager = GameManager::Instance()) manager->GetAudio(Level, true);
    UiSpin::Start(Disk.Get(), kDiskSecondsPerTurn);
    _PaintPlaying(true);
}

void SongCellView::_StopResultPreview() {
    IsPlay = false;
    GameStatics::IsPlaySong = false;
    tw::SoundManager::StopMusic();
    UiSpin::Stop(Disk.Get(), false);
    _PaintPlaying(false);
}

void SongCellView::_NewSongResult(std::function<void()> payment) {
    if (CheckAudio()) {
        _PlayFromResult(std::move(payment));
        return;
    }
    const int level = Level;
    _Download(true, [self = tw::Ref<SongCellView>(this), level, payment = std::move(payment)] {
        // The song is here: it plays as the selected song, then the result dialog
        // starts it once the download dialog has closed.
        GameStatics::IsPlaySong = true;
        Data().MusicLevel = level;
        if (GameManager* manager = GameManager::Instance()) manager->GetAudio(level, true);
        if (self && self->Level == level) {
            UiSpin::Start(self->Disk.Get(), kDiskSecondsPerTurn);
            self->_PaintPlaying(true);
        }
        PopupDownload::Done([self, payment] {
            if (self) self->_PlayFromResult(payment);
        });
    });
}

void SongCellView::_PlayFromResult(std::function<void()> payment) {
    if (payment) payment();
    if (Data().MusicLevel != Level) {
        Data().MusicLevel = Level;
        tw::SoundManager::StopMusic();
    }
    if (PopupResultMusic* result = popup.Get()) result->OnRetry();
    if (PopupResultNormal* result = popup2.Get()) {
        result->OnRetry();
        GameStatics::PlayFirst = true;
    }
}

void SongCellView::_Download(bool withPopup, std::function<void()> onComplete) {
    const int level = Level;
    auto done = [self = tw::Ref<SongCellView>(this), level, onComplete = std::move(onComplete)] {
        std::erase(GameStatics::ListDownloading, level);
        if (self && self->Level == level) self->_ShowSpinner(false);
        if (onComplete) onComplete();
    };
    auto fail = [self = tw::Ref<SongCellView>(this), level, withPopup] {
        std::erase(GameStatics::ListDownloading, level);
        if (self && self->Level == level) self->_ShowSpinner(false);
        if (withPopup) PopupDownload::Fail();
    };
    const int result = Downloads::Ensure().Download(DownloadType::Song, _song->File_Name, done, fail);
    if (result != Downloads::kStarted) return;
    _ShowSpinner(true);
    if (!Contains(GameStatics::ListDownloading, level)) GameStatics::ListDownloading.push_back(level);
    if (withPopup) PopupDownload::Show();
}
