#include "screens/SongCellView.h"

#include <algorithm>
#include <string>

#include "config/DataManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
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
#include "screens/CassetteController.h"
#include "screens/HomeReport.h"
#include "screens/PopupConstants.h"
#include "screens/PopupDownload.h"
#include "screens/PopupResultMusic.h"
#include "screens/PopupResultNormal.h"
#include "screens/Scenes.h"
#include "screens/SongFetch.h"
#include "screens/SongListController.h"
#include "screens/SongUnlocks.h"
#include "screens/Toast.h"
#include "screens/UiSpin.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace {

bool Contains(const std::vector<std::int32_t>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void SetSprite(tw::Image* image, const tw::Sprite* sprite) {
    if (image) image->SetSprite(sprite);
}

// `level` becomes the selected song: the music stops for it and the cassette shows it.
void SelectSong(int level) {
    if (Data().MusicLevel == level) return;
    Data().MusicLevel = level;
    tw::SoundManager::StopMusic();
    if (CassetteController* cassette = CassetteController::Instance()) cassette->SetName();
}

void StartMusicLevel(const std::string& fileName) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Track_music_song_play(fileName);
    Data().GameMode = EGameMode::Music;
    HomeReport::Count(HomeReport::SongsStartedFromList);
    Scenes::ChangeScene(SceneName::MainZephyrScene);
}
}  // namespace

void SongCellView::SetData(SongInfo* info, int dataIndex) {
    IsPlay = false;
    _Detach();
    DataIndex = dataIndex;
    _info = info;
    _song = info && info->data() ? &*info->data() : nullptr;
    Level = _song ? _song->Level : 0;
    if (SongName) SongName->SetText(_song ? std::string_view(_song->Namesong) : std::string_view());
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

bool SongCellView::CheckAudio() const { return _song && SongFetch::HasAudio(*_song); }

void SongCellView::OnSelectSong() {
    if (GameStatics::IsAnimating || !_song) return;
    Sounds::PlayButtonClick();
    _Purchase([self = tw::Ref<SongCellView>(this)](Payment payment) {
        if (self) self->_NewSong(std::move(payment));
    });
}

void SongCellView::OnPlayMusic() {
    if (GameStatics::IsAnimating || !_song) return;
    Sounds::PlayButtonClick();
    if (CheckAudio()) {
        CheckMusic();
        return;
    }
    const int level = Level;
    _Download(false, [self = tw::Ref<SongCellView>(this), level] { CheckMusicAfterDownload(self, level); });
}

void SongCellView::OnLike() {
    if (GameStatics::IsAnimating || Level <= 0) return;
    Sounds::PlayButtonClick();
    DataGameSave::CheckInit();
    std::vector<std::int32_t>& favourites = DataGameSave::data->ListFavoriteSong;
    const bool liked = Contains(favourites, Level);
    if (liked)
        std::erase(favourites, Level);
    else
        favourites.push_back(Level);
    if (IconHeart) IconHeart->color = colorHeart[liked ? 0 : 1];
}

void SongCellView::CheckMusic() {
    if (Data().MusicLevel == Level) {
        Data().MusicLevel = -1;
        GameStatics::IsPlaySong = false;
        tw::SoundManager::StopMusic();
        UiSpin::Stop(Disk.Get(), false);
        _PaintPlaying(false);
        return;
    }
    GameStatics::IsPlaySong = true;
    Data().MusicLevel = Level;
    if (GameManager* manager = GameManager::Instance())
        manager->GetAudio(Level, true, [self = tw::Ref<SongCellView>(this), level = Level] {
            if (self && self->Level == level) self->_PreviewFailed();
        });
    if (CassetteController* cassette = CassetteController::Instance()) cassette->SetName();
    _ShowPlaying();
}

void SongCellView::CheckMusicAfterDownload(tw::Ref<SongCellView> row, int level) {
    GameStatics::IsPlaySong = true;
    Data().MusicLevel = level;
    if (GameManager* manager = GameManager::Instance()) manager->GetAudio(level, true);
    if (SongListController* list = SongListController::Instance()) list->Jump();
    if (CassetteController* cassette = CassetteController::Instance()) cassette->SetName();
    if (SongCellView* cell = row.Get(); cell && cell->Level == level) cell->_ShowPlaying();
    if (SongCellView* shown = _ListRowOf(level); shown && shown != row.Get()) shown->_ShowPlaying();
    std::erase(GameStatics::ListDownloading, level);
}

void SongCellView::OnResult() {
    if (GameStatics::IsAnimating || !_song) return;
    Sounds::PlayButtonClick();
    _Purchase([self = tw::Ref<SongCellView>(this)](Payment payment) {
        if (self) self->_NewSongResult(std::move(payment));
    });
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

SongCellView* SongCellView::_ListRowOf(int level) {
    const SongListController* list = SongListController::Instance();
    if (!list || !list->myScroller) return nullptr;
    for (tw::ListViewCell* cell : list->myScroller->visibleCells())
        if (auto* row = dynamic_cast<SongCellView*>(cell); row && row->Level == level) return row;
    return nullptr;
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
    _PaintBackground();
}

// An owned song's row is coloured by its difficulty; a locked song's row is a dark grey
// that keeps its white name readable.
void SongCellView::_PaintBackground() {
    if (!_song || !Bar) return;
    const bool locked = !SongUnlocks::IsUnlocked(Level) && BarLockedSpr;
    Bar->color = locked ? kLockedTint : tw::Color::White();
    if (locked)
        Bar->SetSprite(BarLockedSpr);
    else if (_song->Mucdo == "hard")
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

void SongCellView::_ShowPlaying() {
    UiSpin::Start(Disk.Get(), kDiskSecondsPerTurn);
    _PaintPlaying(true);
    if (selected) selected(this);
}

void SongCellView::_PreviewFailed() {
    tw::Log::Warning("[SongCellView] CheckMusic(): the song of level " + std::to_string(Level) + " does not load");
    if (Data().MusicLevel == Level) Data().MusicLevel = -1;
    GameStatics::IsPlaySong = false;
    UiSpin::Stop(Disk.Get(), true);
    _PaintPlaying(false);
}

void SongCellView::_Purchase(std::function<void(Payment)> start) {
    const int level = Level;
    if (SongUnlocks::IsUnlocked(level)) {
        start(nullptr);
    } else if (_song->Price <= 0) {
        AdManager* ads = AdManager::Instance();
        if (!ads) return;
        // The watched video unlocks the song once it is here to play.
        ads->ShowVideo([level, start = std::move(start)] {
            start([level] {
                SongUnlocks::Unlock(level);
                return true;
            });
        });
    } else if (Data().Gold() < _song->Price) {
        Toast::Show(Toast::NotEnoughGems);
    } else {
        start([level, price = _song->Price] {
            if (SongUnlocks::Buy(level, price)) return true;
            Toast::Show(Toast::NotEnoughGems);
            return false;
        });
    }
}

void SongCellView::_NewSong(Payment payment) {
    const int level = Level;
    const std::string fileName = _song->File_Name;
    if (CheckAudio()) {
        if (payment && !payment()) return;
        SelectSong(level);
        StartMusicLevel(fileName);
        return;
    }
    _Download(true, [self = tw::Ref<SongCellView>(this), level, fileName, payment = std::move(payment)] {
        CheckMusicAfterDownload(self, level);
        if (payment && !payment()) {
            PopupDownload::Fail();
            return;
        }
        SelectSong(level);
        if (SongListController* list = SongListController::Instance()) list->Jump();
        PopupDownload::Done([fileName] { StartMusicLevel(fileName); });
    });
}

void SongCellView::_NewSongResult(Payment payment) {
    if (CheckAudio()) {
        _PlayFromResult(payment);
        return;
    }
    const int level = Level;
    _Download(true, [self = tw::Ref<SongCellView>(this), level, payment = std::move(payment)] {
        // The song is here: it plays as the selected song, then the result dialog
        // starts it once the download dialog has closed.
        CheckMusicAfterDownload(self, level);
        if (payment && !payment()) {
            PopupDownload::Fail();
            return;
        }
        PopupDownload::Done([self, level] {
            if (self && self->Level == level) self->_PlayFromResult(nullptr);
        });
    });
}

void SongCellView::_PlayFromResult(const Payment& payment) {
    if (payment && !payment()) return;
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
    // The list may have given the song to another row since the tap: that row is
    // drawn again too, with the download's outcome.
    auto hideSpinner = [self = tw::Ref<SongCellView>(this), level] {
        if (self && self->Level == level) self->_ShowSpinner(false);
        if (SongCellView* shown = _ListRowOf(level); shown && shown != self.Get())
            shown->SetData(shown->_info, shown->DataIndex);
    };
    if (SongFetch::Start(*_song, withPopup, std::move(onComplete), hideSpinner)) _ShowSpinner(true);
}
