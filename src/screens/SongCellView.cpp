/*
 * Handles the taps on one list row: every tap handler returns early while the game is animating,
 * then starts an offer, toggles the preview, edits the favourites or asks before deleting. The
 * preview's state is shared through `musicLevel` (which song) and `isPlaySong` (whether it plays),
 * so a row knows itself as the selected one by comparing levels. A row may be bound to another
 * song at any time, so work that ends later carries the level and checks it, or looks the row up
 * again, before it paints.
 */
#include "screens/SongCellView.h"

#include <algorithm>
#include <string>

#include "config/DataManager.h"
#include "platform/Log.h"
#include "platform/audio/SoundManager.h"
#include "platform/ui/Image.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play/Sounds.h"
#include "playerdata/DataGameSave.h"
#include "screens/CassetteController.h"
#include "screens/PlayerSongShelf.h"
#include "screens/PopupDeleteSong.h"
#include "screens/SongListController.h"
#include "screens/SongOffer.h"
#include "screens/UiSpin.h"

void SongCellView::OnSelectSong() {
    if (GameStatics::Current().isAnimating || !_song) return;
    Sounds::PlayButtonClick();
    SongOffer::PlayFromHome(*_song);
}

void SongCellView::OnPlayMusic() {
    if (GameStatics::Current().isAnimating || !_song) return;
    Sounds::PlayButtonClick();
    if (CheckAudio()) {
        ToggleMusic();
        return;
    }
    // The callback takes the level and not the row, because by the time the file is here this view
    // may show another song or be back in the pool.
    Download(false, [songLevel = level] { CheckMusicAfterDownload(songLevel); });
}

void SongCellView::OnLike() {
    if (GameStatics::Current().isAnimating || level <= 0) return;
    Sounds::PlayButtonClick();
    DataGameSave::CheckInit();
    std::vector<std::int32_t>& favourites = DataGameSave::Record()->listFavoriteSong;
    const bool liked = std::find(favourites.begin(), favourites.end(), level) != favourites.end();
    if (liked)
        std::erase(favourites, level);
    else
        favourites.push_back(level);
    // `liked` is the state before the tap, so a song just removed gets colour 0 and one just added
    // gets colour 1.
    if (iconHeart) iconHeart->color = colorHeart[liked ? 0 : 1];
}

void SongCellView::OnDelete() {
    if (GameStatics::Current().isAnimating || !_song) return;
    Sounds::PlayButtonClick();
    PopupDeleteSong::Show(_song->title, [songLevel = level] { PlayerSongShelf::Delete(songLevel); });
}

void SongCellView::ToggleMusic() {
    if (Data().musicLevel == level) {
        // No song has level -1, so the next tap on this row takes the starting path again, and the
        // list's Jump() stays put.
        Data().musicLevel = -1;
        GameStatics::Current().isPlaySong = false;
        tw::SoundManager::StopMusic();
        UiSpin::Stop(disk.Get(), false);
        PaintPlaying(false);
        return;
    }
    GameStatics::Current().isPlaySong = true;
    Data().musicLevel = level;
    if (GameManager* manager = GameManager::Instance())
        manager->PlayLevelMusic(level, true, [self = tw::Ref<SongCellView>(this), previewed = level] {
            if (self && self->level == previewed) self->PreviewFailed();
        });
    if (CassetteController* cassette = CassetteController::Instance()) cassette->SetName();
    ShowPlaying();
}

void SongCellView::CheckMusicAfterDownload(int songLevel) {
    GameStatics::Current().isPlaySong = true;
    Data().musicLevel = songLevel;
    if (GameManager* manager = GameManager::Instance()) manager->PlayLevelMusic(songLevel, true);
    if (SongListController* list = SongListController::Instance()) list->Jump();
    if (CassetteController* cassette = CassetteController::Instance()) cassette->SetName();
    // Null when the song's row is scrolled out of sight or not in the tab shown; the music plays
    // all the same and no row is painted.
    if (SongCellView* shown = ListRowOf(songLevel)) shown->ShowPlaying();
}

SongCellView* SongCellView::ListRowOf(int songLevel) {
    const SongListController* list = SongListController::Instance();
    if (!list || !list->myScroller) return nullptr;
    for (tw::ListViewCell* cell : list->myScroller->visibleCells())
        if (auto* row = dynamic_cast<SongCellView*>(cell); row && row->level == songLevel) return row;
    return nullptr;
}

void SongCellView::ShowPlaying() {
    UiSpin::Start(disk.Get(), kDiskSecondsPerTurn);
    PaintPlaying(true);
    if (selected) selected(this);
}

void SongCellView::PreviewFailed() {
    tw::Log::Warning("[SongCellView] ToggleMusic(): the song of level " + std::to_string(level) + " does not load");
    // Another song may have been selected meanwhile, and its level must stay.
    if (Data().musicLevel == level) Data().musicLevel = -1;
    GameStatics::Current().isPlaySong = false;
    UiSpin::Stop(disk.Get(), true);
    PaintPlaying(false);
}
