/*
 * Shows a gift as a list row and carries out its two taps: claiming it for a rewarded video, and
 * previewing it when it is a song. SetData fills the row from a GiftInfo, and the row can be
 * refilled while a video or download is still running. The callbacks therefore carry their own
 * copy of the gift or its level. The static helpers work on the shared selected song,
 * `musicLevel`, and keep the cassette and the song list in step with it.
 */
#include "screens/GiftCell.h"

#include "config/DataManager.h"
#include "platform/GameObject.h"
#include "platform/audio/SoundManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play/Sounds.h"
#include "screens/CassetteController.h"
#include "screens/HomeReport.h"
#include "screens/PopupDownload.h"
#include "screens/Scenes.h"
#include "screens/SongFetch.h"
#include "screens/SongListController.h"
#include "screens/SongUnlocks.h"
#include "services/AdManager.h"

namespace {
void SetSprite(tw::Image* image, const tw::Sprite* sprite) {
    if (image) image->SetSprite(sprite);
}
}  // namespace

void GiftCell::SetData(const GiftInfo& info, int index) {
    dataIndex = index;
    gift = info;
    isPlay = false;
    if (objectIcon) objectIcon->SetActive(info.type == TypeGift::Ball);
    if (playImg) playImg->gameObject()->SetActive(info.type == TypeGift::Song);
    if (info.type == TypeGift::Ball) {
        // No song has level 0 here, so a download begun while the row showed a song no longer
        // matches it.
        level = 0;
        SetSprite(bar.Get(), barBgSpr[0]);
        if (txtSongTitle) txtSongTitle->SetText(info.name);
        SetSprite(imgIconBall.Get(), info.sprIcon);
        return;
    }
    // Every type other than Ball is handled as a song, so `info.song` must hold a record.
    const MusicModel& song = *info.song;
    level = song.level;
    if (txtSongTitle) txtSongTitle->SetText(song.title);
    if (song.difficulty == "hard")
        SetSprite(bar.Get(), barBgSpr[2]);
    else if (song.difficulty == "normal")
        SetSprite(bar.Get(), barBgSpr[1]);
    else if (song.difficulty == "easy")
        SetSprite(bar.Get(), barBgSpr[0]);
    PaintPlayButton();
}

void GiftCell::PaintPlayButton() {
    if (gift.song) SetSprite(playImg.Get(), playSpr[SongFetch::HasAudio(*gift.song) ? 0 : 2]);
}

void GiftCell::OnSelectSong() {
    if (GameStatics::Current().isAnimating) return;
    Sounds::PlayButtonClick();
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // The gift is copied, and the cell itself is not captured, so the reward does not depend on
    // what the row shows when the video ends.
    ads->ShowVideo([claimed = gift] {
        HomeReport::Count(HomeReport::VideosWatched);
        if (claimed.type == TypeGift::Ball) {
            HomeReport::Count(HomeReport::GiftsClaimed);
            DataManager& data = Data();
            // Gift ids count from 0 and ball ids from 1, so gift 0 gives ball 1.
            data.BoughtBall(claimed.id + 1);
            data.SetBallId(claimed.id + 1);
            data.gameMode = EGameMode::Arcade;
            Scenes::ChangeScene(SceneName::PlayScene);
            return;
        }
        const MusicModel& song = *claimed.song;
        if (SongFetch::HasAudio(song)) {
            Claim(song.level);
            SelectLevel(song.level);
            PlayMusicLevel();
            return;
        }
        // The claim waits for the fetch's callback. `song` refers into this closure's own copy, so
        // the level is captured by value to outlive it.
        SongFetch::Start(song, true, [level = song.level] {
            Claim(level);
            SelectLevel(level);
            PopupDownload::Done(&GiftCell::PlayMusicLevel);
        });
    });
}

void GiftCell::OnPlayMusic() {
    if (GameStatics::Current().isAnimating || !gift.song) return;
    Sounds::PlayButtonClick();
    const MusicModel& song = *gift.song;
    if (SongFetch::HasAudio(song)) {
        PreviewLevel(song.level);
        return;
    }
    SongFetch::Start(song, true, [self = tw::Ref<GiftCell>(this), level = song.level] {
        PreviewLevel(level);
        PopupDownload::Done([self, level] {
            // The row may be gone or showing another gift by now, so it is repainted only if it
            // still has the fetched level.
            if (self && self->level == level) self->PaintPlayButton();
        });
    });
}

void GiftCell::Claim(int level) {
    SongUnlocks::Unlock(level);
    HomeReport::Count(HomeReport::GiftsClaimed);
}

void GiftCell::SelectLevel(int level) {
    // When the song is already selected its music keeps playing, and the cassette and list are
    // left as they are.
    if (Data().musicLevel == level) return;
    Data().musicLevel = level;
    tw::SoundManager::StopMusic();
    if (CassetteController* cassette = CassetteController::Instance()) cassette->SetName();
    if (SongListController* list = SongListController::Instance()) list->Jump();
}

void GiftCell::PlayMusicLevel() {
    Data().gameMode = EGameMode::Music;
    Scenes::ChangeScene(SceneName::PlayScene);
}

void GiftCell::PreviewLevel(int level) {
    // A preview also selects its song, so tapping the selected song again neither restarts the
    // music nor moves the list.
    if (Data().musicLevel == level) return;
    GameStatics::Current().isPlaySong = true;
    Data().musicLevel = level;
    if (GameManager* manager = GameManager::Instance()) manager->PlayLevelMusic(level, true);
    if (CassetteController* cassette = CassetteController::Instance()) cassette->SetName();
    if (SongListController* list = SongListController::Instance()) {
        list->Reload();
        list->Jump();
    }
}
