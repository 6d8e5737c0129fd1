#include "screens/SongBarLook.h"

#include <algorithm>
#include <string>

#include "config/DataManager.h"
#include "content/Downloads.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play/SongInfo.h"
#include "playerdata/DataGameSave.h"
#include "screens/SongFetch.h"
#include "screens/SongUnlocks.h"
#include "screens/UiSpin.h"

namespace {
void SetSprite(tw::Image* image, const tw::Sprite* sprite) {
    if (image) image->SetSprite(sprite);
}
}  // namespace

void SongBarLook::SetData(SongInfo* info, int dataIndex) {
    Detach();
    DataIndex = dataIndex;
    _info = info;
    _song = info && info->data() ? &*info->data() : nullptr;
    Level = _song ? _song->Level : 0;
    if (TxtSongTitle) TxtSongTitle->SetText(_song ? std::string_view(_song->Title) : std::string_view());
    if (_song) Downloads::Ensure().Songs().Watch(*this, *this);
    if (info) {
        info->selectedChanged = [self = tw::Ref<SongBarLook>(this), level = Level](bool selected) {
            if (self && self->Level == level) self->SelectedChanged(selected);
        };
        SelectedChanged(info->Selected());
    }
    DataGameSave::CheckInit();
    const std::vector<std::int32_t>& favourites = DataGameSave::Record()->ListFavoriteSong;
    if (IconHeart)
        IconHeart->color = colorHeart[std::find(favourites.begin(), favourites.end(), Level) != favourites.end()];
    PaintAudio();
    PaintStars();
    PaintPrice();
}

void SongBarLook::SelectedChanged(bool selected) {
    if (!PlayImg) return;
    if (!CheckAudio()) {
        SetSprite(PlayImg.Get(), PlaySpr[2]);
        if (PriceIconImg) UiSpin::StopPulse(PriceIconImg->transform());
        return;
    }
    PaintPlaying(Data().MusicLevel == Level && GameStatics::Current().IsPlaySong);
    if (!selected)
        UiSpin::Stop(Disk.Get(), false);
    else if (GameStatics::Current().IsPlaySong)
        UiSpin::Start(Disk.Get(), kDiskSecondsPerTurn);
}

bool SongBarLook::CheckAudio() const { return _song && SongFetch::HasAudio(*_song); }

void SongBarLook::OnSongChanged(std::string_view fileName, SongState) {
    if (!_song || _song->FileName != fileName) return;
    SelectedChanged(_info && _info->Selected());
    PaintAudio();
}

void SongBarLook::OnDestroy() {
    Detach();
    if (Downloads* downloads = Downloads::Instance()) downloads->Songs().Unwatch(*this);
}

void SongBarLook::Detach() {
    GameManager* manager = GameManager::Instance();
    if (!_info || !manager || Level < 1 || Level > static_cast<int>(manager->songList.size())) return;
    SongInfo& bound = manager->songList[static_cast<std::size_t>(Level - 1)];
    if (&bound == _info) bound.selectedChanged = nullptr;
}

void SongBarLook::PaintAudio() {
    const bool here = CheckAudio();
    ShowSpinner(!here && _song && SongFetch::IsDownloading(*_song));
    if (here && Data().MusicLevel == Level && GameStatics::Current().IsPlaySong)
        UiSpin::Start(Disk.Get(), kDiskSecondsPerTurn);
    else
        UiSpin::Stop(Disk.Get(), true);
}

void SongBarLook::ShowSpinner(bool on) {
    if (!linedown) return;
    linedown->SetActive(on);
    if (on)
        UiSpin::Start(linedown->transform(), kSpinnerSecondsPerTurn);
    else
        UiSpin::Stop(linedown->transform(), true);
}

void SongBarLook::PaintStars() {
    const int stars = Level > 0 ? Data().GetMusicStar(Level) : 0;
    for (std::size_t i = 0; i < ListStar.size(); ++i)
        if (ListStar[i]) ListStar[i]->color = static_cast<int>(i) < stars ? starOn : starOff;
}

void SongBarLook::PaintPrice() {
    const bool unlocked = SongUnlocks::IsUnlocked(Level);
    const bool byGems = !unlocked && _song && _song->Price > 0;
    SetSprite(PriceIconImg.Get(), PlayPrice[unlocked ? 0 : byGems ? 2 : 1]);
    if (TxtPrice) TxtPrice->SetText(byGems ? std::to_string(_song->Price) : "");
    if (TxtWatchAd) TxtWatchAd->SetActive(!unlocked && !byGems);
    PaintBackground();
}

// An owned song's row is coloured by its difficulty; a locked song's row is a dark grey
// that keeps its white name readable.
void SongBarLook::PaintBackground() {
    if (!_song || !Bar) return;
    const bool locked = !SongUnlocks::IsUnlocked(Level) && BarLockedSpr;
    Bar->color = locked ? kLockedTint : tw::Color::White();
    if (locked)
        Bar->SetSprite(BarLockedSpr);
    else if (_song->Difficulty == "hard")
        Bar->SetSprite(BarBgSpr[2]);
    else if (_song->Difficulty == "normal")
        Bar->SetSprite(BarBgSpr[1]);
    else if (_song->Difficulty == "easy")
        Bar->SetSprite(BarBgSpr[0]);
}

void SongBarLook::PaintPlaying(bool playing) {
    SetSprite(PlayImg.Get(), PlaySpr[playing ? 1 : 0]);
    if (!PriceIconImg) return;
    if (playing)
        UiSpin::Pulse(PriceIconImg->transform(), kPricePulseScale, kPricePulseSeconds);
    else
        UiSpin::StopPulse(PriceIconImg->transform());
}

void SongBarLook::Download(bool withPopup, std::function<void()> onComplete) {
    if (_song) SongFetch::Start(*_song, withPopup, std::move(onComplete));
}
