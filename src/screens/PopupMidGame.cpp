/*
 * Offers a song or a ball in one dialog with two layouts. Show keeps the opener's action, opens
 * the dialog and fills the chosen half. A song goes through a video, then a download when its
 * audio is missing, then UnlockAndPlay; the preview shares that download step. For a ball, SetBall
 * leaves its pick in levelBall, which OnClaim and OnUse read.
 */
#include "screens/PopupMidGame.h"

#include "config/DataManager.h"
#include "content/Downloads.h"
#include "foundation/ResourceCache.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/audio/SoundManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play/GameplayScene.h"
#include "play/Sounds.h"
#include "screens/AnimIcon.h"
#include "screens/PopupDownload.h"
#include "screens/SongUnlocks.h"
#include "screens/UiSpin.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace {

void ReadyPlay() {
    if (GameplayScene* scene = GameplayScene::Instance()) scene->ReadyPlay();
}
void Restart(AnimIcon* anim) {
    if (anim) anim->CreateAnim();
}
}  // namespace

void PopupMidGame::Show(bool IsSong, std::function<void()> action, bool IsFull) {
    PopupMidGame* popup = CheckInstance();
    // Without a dialog the opener's action still runs, so whatever waits for the close goes on.
    if (!popup) {
        if (action) action();
        return;
    }
    popup->_onClose = std::move(action);
    popup->isFull = IsFull;
    popup->Appear();
    popup->SetData(IsSong);
    // Starts afresh with each opening: OnLoseIt uses it to tell whether the player tapped play or
    // preview this time.
    popup->hadPlayed = false;
}

void PopupMidGame::Appear() {
    Popups::Appear();
    AnimateAppear();
    Restart(iconEffect.Get());
}

void PopupMidGame::Disappear() {
    // Drops a close still pending from OnClaim, which could otherwise shut the dialog after it has
    // been opened again.
    tw::Tweens::Kill(_claimClose);
    AnimateDisappear();
}

void PopupMidGame::SetData(bool IsSong) {
    if (objSong) objSong->SetActive(IsSong);
    if (objBall) objBall->SetActive(!IsSong);
    if (IsSong)
        SetSong();
    else
        SetBall();
}

void PopupMidGame::SetSong() {
    GameManager* manager = GameManager::Instance();
    // Without a manager there is no song; the title stays blank, and OnPlay and OnDownLoad return
    // early.
    data = manager ? manager->GetDataSongMidGame().data() : std::nullopt;
    if (icon) icon->SetSprite(HasAudio() ? play : sprDown);
    if (txtSongTitle) txtSongTitle->SetText(data ? data->title : "");
    UiSpin::Stop(disk.Get(), false);
    isPlay = false;
    Restart(animSong.Get());
}

void PopupMidGame::SetBall() {
    if (btnUse) btnUse->SetActive(isFull);
    if (btnClaim) btnClaim->SetActive(!isFull);
    Restart(animBall.Get());
    const auto& balls = ::Data().Balls();
    // A full collection gets a random ball to use, otherwise the first one not owned is offered.
    // With balls 1 and 2 bought, levelBall becomes 2, which is ball 3.
    if (isFull) {
        levelBall = tw::Random::Range(0, static_cast<int>(balls.size()));
    } else {
        for (int index = 0; index < static_cast<int>(balls.size()); ++index) {
            if (::Data().IsBallBought(index + 1)) continue;
            levelBall = index;
            break;
        }
    }
    const std::string& image = balls[static_cast<std::size_t>(levelBall)].image;
    if (imgBall) imgBall->SetSprite(Toolkit::ResourceCache::LoadSprite("Images/" + image));
}

bool PopupMidGame::HasAudio() const { return data && Downloads::Ensure().Songs().HasAudio(data->fileName); }

void PopupMidGame::OnPlay() {
    if (!data || !TakeTap()) return;
    hadPlayed = true;
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // The dialog may be gone when the callback runs, hence the reference checked inside. The audio
    // is looked up only then, so a song fetched in the meantime is not downloaded again.
    ads->ShowVideo([self = tw::Ref<PopupMidGame>(this)] {
        if (!self) return;
        if (self->HasAudio())
            self->UnlockAndPlay();
        else
            self->DownloadSong([self] {
                if (self) self->UnlockAndPlay();
            });
    });
}

void PopupMidGame::OnDownLoad() {
    if (!data || !TakeTap()) return;
    hadPlayed = true;
    // Without audio the tap fetches the song and then previews it; with audio it switches the
    // preview on or off.
    if (!HasAudio()) {
        DownloadSong([self = tw::Ref<PopupMidGame>(this)] {
            if (self) self->StartPreview();
        });
        return;
    }
    if (isPlay)
        StopPreview();
    else
        StartPreview();
}

void PopupMidGame::OnLoseIt() {
    if (!TakeTap(false)) return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackClickLoseitSong();
    const std::vector<std::int32_t>& unlocked = SongUnlocks::List();
    // Giving the song up selects a random unlocked one; with none unlocked the current level
    // stays.
    if (!unlocked.empty())
        ::Data().musicLevel =
            unlocked[static_cast<std::size_t>(tw::Random::Range(0, static_cast<int>(unlocked.size())))];
    if (hadPlayed) GameStatics::Current().playFirst = true;
    ReadyPlay();
    Sounds::PlayButtonClick();
    Disappear();
}

void PopupMidGame::OnClaim() {
    // A pending close means the claim has been made, so another tap must not start a second video.
    if (tw::Tweens::IsActive(_claimClose) || !TakeTap()) return;
    if (AdManager* ads = AdManager::Instance()) {
        // The ball number is captured by value, so the reward does not depend on the dialog still
        // existing. Numbers count from 1, hence the + 1.
        ads->ShowVideo([ball = levelBall + 1] {
            ::Data().BoughtBall(ball);
            ::Data().SetBallId(ball);
        });
    }
    _claimClose = tw::Tweens::DelayedCall(
                      kClaimCloseSeconds,
                      [self = tw::Ref<PopupMidGame>(this)] {
                          if (self) self->Disappear();
                      },
                      true)
                      .Handle();
}

void PopupMidGame::OnUse() {
    if (!TakeTap()) return;
    ::Data().SetBallId(levelBall + 1);
}

void PopupMidGame::OnLoseItBall() {
    if (!TakeTap(false)) return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackClickLoseitBall();
    Sounds::PlayButtonClick();
    Disappear();
}

// Reads `data` without a check, relying on OnDownLoad having returned early when there is no song.
void PopupMidGame::StartPreview() {
    isPlay = true;
    if (GameManager* manager = GameManager::Instance()) manager->PlayLevelMusic(data->level, true);
    if (icon) icon->SetSprite(pause);
    UiSpin::Start(disk.Get(), kDiskSecondsPerTurn);
}

void PopupMidGame::StopPreview() {
    isPlay = false;
    tw::SoundManager::StopMusic();
    if (icon) icon->SetSprite(play);
    UiSpin::Stop(disk.Get(), false);
}

// The level is selected and unlocked before ReadyPlay, so the scene gets ready with this song.
void PopupMidGame::UnlockAndPlay() {
    ::Data().musicLevel = data->level;
    SongUnlocks::Unlock(data->level);
    GameStatics::Current().playFirst = true;
    ReadyPlay();
    Disappear();
}

void PopupMidGame::DownloadSong(std::function<void()> then) {
    // Copied, since the callback may run after `data` has changed or the dialog has gone.
    const int level = data->level;
    // Only a preview plays the song here: a song fetched to be played starts once, in the level.
    auto onComplete = [level, then = std::move(then)] {
        ::Data().musicLevel = level;
        PopupDownload::Done(then);
    };
    const int result = Downloads::Ensure().Download(DownloadType::Song, data->fileName, std::move(onComplete), {});
    // The progress dialog opens only for a download that has started. If the callback comes with
    // no such dialog open, Done runs `then` straight away.
    if (result == Downloads::kStarted) PopupDownload::Show(data->fileName);
}
