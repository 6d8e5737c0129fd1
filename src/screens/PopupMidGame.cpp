#include "screens/PopupMidGame.h"

#include "config/DataManager.h"
#include "content/Downloads.h"
#include "foundation/MyResourceManager.h"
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
    if (!popup) {
        if (action) action();
        return;
    }
    popup->_onClose = std::move(action);
    popup->_IsFull = IsFull;
    popup->Appear();
    popup->SetData(IsSong);
    popup->HadPlayed = false;
}

void PopupMidGame::Appear() {
    Popups::Appear();
    _AnimateAppear();
    Restart(IconEffect.Get());
}

void PopupMidGame::Disappear() {
    tw::Tweens::Kill(_claimClose);
    _AnimateDisappear();
}

void PopupMidGame::SetData(bool IsSong) {
    if (ObjSong) ObjSong->SetActive(IsSong);
    if (ObjBall) ObjBall->SetActive(!IsSong);
    if (IsSong)
        _SetSong();
    else
        _SetBall();
}

void PopupMidGame::_SetSong() {
    GameManager* manager = GameManager::Instance();
    Data = manager ? manager->GetDataSongMidGame().data() : std::nullopt;
    if (Icon) Icon->SetSprite(_HasAudio() ? Play : SprDown);
    if (TxtSongName) TxtSongName->SetText(Data ? Data->Namesong : "");
    UiSpin::Stop(Disk.Get(), false);
    IsPlay = false;
    Restart(AnimSong.Get());
}

void PopupMidGame::_SetBall() {
    if (BtnUse) BtnUse->SetActive(_IsFull);
    if (BtnClaim) BtnClaim->SetActive(!_IsFull);
    Restart(AnimBall.Get());
    const auto& balls = ::Data().Balls();
    if (_IsFull) {
        LevelBall = tw::Random::Range(0, static_cast<int>(balls.size()));
    } else {
        for (int index = 0; index < static_cast<int>(balls.size()); ++index) {
            if (::Data().IsBallBought(index + 1)) continue;
            LevelBall = index;
            break;
        }
    }
    const std::string& image = balls[static_cast<std::size_t>(LevelBall)].Image;
    if (ImgBall) ImgBall->SetSprite(MyClasses::MyResourceManager::LoadSprite("Images/" + image));
}

bool PopupMidGame::_HasAudio() const { return Data && Downloads::Ensure().Songs().HasAudio(Data->File_Name); }

void PopupMidGame::OnPlay() {
    if (!Data || !_TakeTap()) return;
    HadPlayed = true;
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    ads->ShowVideo([self = tw::Ref<PopupMidGame>(this)] {
        if (!self) return;
        if (self->_HasAudio())
            self->_UnlockAndPlay();
        else
            self->_DownloadSong([self] {
                if (self) self->_UnlockAndPlay();
            });
    });
}

void PopupMidGame::OnDownLoad() {
    if (!Data || !_TakeTap()) return;
    HadPlayed = true;
    if (!_HasAudio()) {
        _DownloadSong([self = tw::Ref<PopupMidGame>(this)] {
            if (self) self->_StartPreview();
        });
        return;
    }
    if (IsPlay)
        _StopPreview();
    else
        _StartPreview();
}

void PopupMidGame::OnLoseIt() {
    if (!_TakeTap(false)) return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Track_click_loseit_song();
    const std::vector<std::int32_t>& unlocked = SongUnlocks::List();
    if (!unlocked.empty())
        ::Data().MusicLevel =
            unlocked[static_cast<std::size_t>(tw::Random::Range(0, static_cast<int>(unlocked.size())))];
    if (HadPlayed) GameStatics::PlayFirst = true;
    ReadyPlay();
    Sounds::PlayButtonClick();
    Disappear();
}

void PopupMidGame::OnClaim() {
    if (tw::Tweens::IsActive(_claimClose) || !_TakeTap()) return;
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowVideo([ball = LevelBall + 1] {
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
    if (!_TakeTap()) return;
    ::Data().SetBallId(LevelBall + 1);
}

void PopupMidGame::OnLoseItBall() {
    if (!_TakeTap(false)) return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Track_click_loseit_ball();
    Sounds::PlayButtonClick();
    Disappear();
}

void PopupMidGame::_StartPreview() {
    IsPlay = true;
    if (GameManager* manager = GameManager::Instance()) manager->GetAudio(Data->Level, true);
    if (Icon) Icon->SetSprite(Pause);
    UiSpin::Start(Disk.Get(), kDiskSecondsPerTurn);
}

void PopupMidGame::_StopPreview() {
    IsPlay = false;
    tw::SoundManager::StopMusic();
    if (Icon) Icon->SetSprite(Play);
    UiSpin::Stop(Disk.Get(), false);
}

void PopupMidGame::_UnlockAndPlay() {
    ::Data().MusicLevel = Data->Level;
    SongUnlocks::Unlock(Data->Level);
    GameStatics::PlayFirst = true;
    ReadyPlay();
    Disappear();
}

void PopupMidGame::_DownloadSong(std::function<void()> then) {
    const int level = Data->Level;
    // Only a preview plays the song here: a song fetched to be played starts once, in the level.
    auto onComplete = [level, then = std::move(then)] {
        ::Data().MusicLevel = level;
        PopupDownload::Done(then);
    };
    const int result = Downloads::Ensure().Download(DownloadType::Song, Data->File_Name, std::move(onComplete), {});
    if (result == Downloads::kStarted) PopupDownload::Show(Data->File_Name);
}
