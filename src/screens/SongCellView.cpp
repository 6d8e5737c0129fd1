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
    Download(false, [level = Level] { CheckMusicAfterDownload(level); });
}

void SongCellView::OnLike() {
    if (GameStatics::Current().isAnimating || Level <= 0) return;
    Sounds::PlayButtonClick();
    DataGameSave::CheckInit();
    std::vector<std::int32_t>& favourites = DataGameSave::Record()->listFavoriteSong;
    const bool liked = std::find(favourites.begin(), favourites.end(), Level) != favourites.end();
    if (liked)
        std::erase(favourites, Level);
    else
        favourites.push_back(Level);
    if (iconHeart) iconHeart->color = colorHeart[liked ? 0 : 1];
}

void SongCellView::OnDelete() {
    if (GameStatics::Current().isAnimating || !_song) return;
    Sounds::PlayButtonClick();
    PopupDeleteSong::Show(_song->title, [level = Level] { PlayerSongShelf::Delete(level); });
}

void SongCellView::ToggleMusic() {
    if (Data().musicLevel == Level) {
        Data().musicLevel = -1;
        GameStatics::Current().isPlaySong = false;
        tw::SoundManager::StopMusic();
        UiSpin::Stop(Disk.Get(), false);
        PaintPlaying(false);
        return;
    }
    GameStatics::Current().isPlaySong = true;
    Data().musicLevel = Level;
    if (GameManager* manager = GameManager::Instance())
        manager->PlayLevelMusic(Level, true, [self = tw::Ref<SongCellView>(this), level = Level] {
            if (self && self->Level == level) self->PreviewFailed();
        });
    if (CassetteController* cassette = CassetteController::Instance()) cassette->SetName();
    ShowPlaying();
}

void SongCellView::CheckMusicAfterDownload(int level) {
    GameStatics::Current().isPlaySong = true;
    Data().musicLevel = level;
    if (GameManager* manager = GameManager::Instance()) manager->PlayLevelMusic(level, true);
    if (SongListController* list = SongListController::Instance()) list->Jump();
    if (CassetteController* cassette = CassetteController::Instance()) cassette->SetName();
    if (SongCellView* shown = ListRowOf(level)) shown->ShowPlaying();
}

SongCellView* SongCellView::ListRowOf(int level) {
    const SongListController* list = SongListController::Instance();
    if (!list || !list->myScroller) return nullptr;
    for (tw::ListViewCell* cell : list->myScroller->visibleCells())
        if (auto* row = dynamic_cast<SongCellView*>(cell); row && row->Level == level) return row;
    return nullptr;
}

void SongCellView::ShowPlaying() {
    UiSpin::Start(Disk.Get(), kDiskSecondsPerTurn);
    PaintPlaying(true);
    if (selected) selected(this);
}

void SongCellView::PreviewFailed() {
    tw::Log::Warning("[SongCellView] ToggleMusic(): the song of level " + std::to_string(Level) + " does not load");
    if (Data().musicLevel == Level) Data().musicLevel = -1;
    GameStatics::Current().isPlaySong = false;
    UiSpin::Stop(Disk.Get(), true);
    PaintPlaying(false);
}
