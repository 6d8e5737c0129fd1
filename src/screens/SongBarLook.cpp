/*
 * Paints one row of the song list: title, heart, stars, price, background, disk and download
 * spinner. SetData binds the row to a song and paints it all; after that the song's
 * selectedChanged callback and the download watch repaint the parts that can change. A row can be
 * bound again to another song, so each binding first releases the one before, and OnDestroy
 * releases the last.
 */
#include "screens/SongBarLook.h"

#include <algorithm>
#include <string>

#include "config/DataManager.h"
#include "config/PlayerSongLevels.h"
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

void SongBarLook::SetData(SongInfo* info, int index) {
    // Must come before the fields below change, since it finds the old song by the old level and
    // info.
    Detach();
    dataIndex = index;
    _info = info;
    // Borrowed from the song's info, not copied, so the info must stay in place while the row
    // shows it.
    _song = info && info->data() ? &*info->data() : nullptr;
    level = _song ? _song->level : 0;
    if (txtSongTitle) txtSongTitle->SetTextCut(_song ? std::string_view(_song->title) : std::string_view());
    if (_song) Downloads::Ensure().Songs().Watch(*this, *this);
    if (info) {
        // The callback remembers the level it was made for, so a call meant for an earlier song
        // does nothing once the row shows another.
        info->selectedChanged = [self = tw::Ref<SongBarLook>(this), shown = level](bool selected) {
            if (self && self->level == shown) self->SelectedChanged(selected);
        };
        // The callback reports changes only, so the present state is painted by hand.
        SelectedChanged(info->Selected());
    }
    DataGameSave::CheckInit();
    const std::vector<std::int32_t>& favourites = DataGameSave::Record()->listFavoriteSong;
    // The test result is the index: 0 is the colour of a plain song, 1 that of a favourite.
    if (iconHeart)
        iconHeart->color = colorHeart[std::find(favourites.begin(), favourites.end(), level) != favourites.end()];
    // A player's own song gets the delete button where other songs have the heart; without a
    // delete button the heart is left alone.
    const bool players = PlayerSongLevels::IsPlayerLevel(level);
    if (btnDelete) {
        btnDelete->SetActive(players);
        if (iconHeart) iconHeart->gameObject()->SetActive(!players);
    }
    PaintAudio();
    PaintStars();
    PaintPrice();
}

void SongBarLook::SelectedChanged(bool selected) {
    if (!playImg) return;
    // A song without its audio cannot be playing, so it takes the third picture and its price icon
    // stops pulsing.
    if (!CheckAudio()) {
        SetSprite(playImg.Get(), playSpr[2]);
        if (priceIconImg) UiSpin::StopPulse(priceIconImg->transform());
        return;
    }
    // Being selected is not enough: the row looks playing only if its level is the current music
    // and a song is running.
    PaintPlaying(Data().musicLevel == level && GameStatics::Current().isPlaySong);
    if (!selected)
        UiSpin::Stop(disk.Get(), false);
    else if (GameStatics::Current().isPlaySong)
        UiSpin::Start(disk.Get(), kDiskSecondsPerTurn);
}

bool SongBarLook::CheckAudio() const { return _song && SongFetch::HasAudio(*_song); }

void SongBarLook::OnSongChanged(std::string_view fileName, SongState) {
    // The watch can report files of other rows, so the name is compared before anything is
    // repainted.
    if (!_song || _song->fileName != fileName) return;
    SelectedChanged(_info && _info->Selected());
    PaintAudio();
}

void SongBarLook::OnDestroy() {
    Detach();
    if (Downloads* downloads = Downloads::Instance()) downloads->Songs().Unwatch(*this);
}

// Takes the row's callback off its song. The stored info pointer is only compared, not followed:
// the song is looked up again by level, and the callback is cleared only if that gives the same
// object. A song list that has since changed is therefore left untouched.
void SongBarLook::Detach() {
    GameManager* manager = GameManager::Instance();
    SongInfo* bound = _info && manager ? manager->SongOf(level) : nullptr;
    if (bound == _info && bound) bound->selectedChanged = nullptr;
}

void SongBarLook::PaintAudio() {
    const bool here = CheckAudio();
    // The spinner needs a missing file and a running download; a missing file alone shows none.
    ShowSpinner(!here && _song && SongFetch::IsDownloading(*_song));
    if (here && Data().musicLevel == level && GameStatics::Current().isPlaySong)
        UiSpin::Start(disk.Get(), kDiskSecondsPerTurn);
    else
        UiSpin::Stop(disk.Get(), true);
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
    const int stars = level > 0 ? Data().GetMusicStar(level) : 0;
    // With two stars, indexes 0 and 1 light up and the rest are painted off, which also clears
    // what an earlier song left.
    for (std::size_t i = 0; i < listStar.size(); ++i)
        if (listStar[i]) listStar[i]->color = static_cast<int>(i) < stars ? starOn : starOff;
}

void SongBarLook::PaintPrice() {
    // Three cases: an unlocked song shows icon 0 and no price; a locked one priced 50 shows icon 2
    // and "50"; a locked one without a price shows icon 1 and the watch-ad label.
    const bool unlocked = SongUnlocks::IsUnlocked(level);
    const bool byGems = !unlocked && _song && _song->price > 0;
    SetSprite(priceIconImg.Get(), playPrice[unlocked ? 0 : byGems ? 2 : 1]);
    if (txtPrice) txtPrice->SetText(byGems ? std::to_string(_song->price) : "");
    if (txtWatchAd) txtWatchAd->SetActive(!unlocked && !byGems);
    PaintBackground();
}

// An owned song's row is coloured by its difficulty; a locked song's row is a dark grey
// that keeps its white name readable.
void SongBarLook::PaintBackground() {
    if (!_song || !bar) return;
    // Without a locked sprite, a locked row is painted like an owned one.
    const bool locked = !SongUnlocks::IsUnlocked(level) && barLockedSpr;
    // Set on both paths, so a row that showed a locked song loses the grey tint when it shows an
    // owned one.
    bar->color = locked ? kLockedTint : tw::Color::White();
    if (locked)
        bar->SetSprite(barLockedSpr);
    else if (_song->difficulty == "hard")
        bar->SetSprite(barBgSpr[2]);
    else if (_song->difficulty == "normal")
        bar->SetSprite(barBgSpr[1]);
    else if (_song->difficulty == "easy")
        bar->SetSprite(barBgSpr[0]);
}

void SongBarLook::PaintPlaying(bool playing) {
    SetSprite(playImg.Get(), playSpr[playing ? 1 : 0]);
    if (!priceIconImg) return;
    // The price icon pulses only while the row plays; each other state has to stop it, or the
    // pulse would run on.
    if (playing)
        UiSpin::Pulse(priceIconImg->transform(), kPricePulseScale, kPricePulseSeconds);
    else
        UiSpin::StopPulse(priceIconImg->transform());
}

void SongBarLook::Download(bool withPopup, std::function<void()> onComplete) {
    // An empty row starts nothing, and onComplete is then not called.
    if (_song) SongFetch::Start(*_song, withPopup, std::move(onComplete));
}
