/*
 * Runs the home screen: it fills in the level and gem texts, starts the selected song, opens the
 * dialogs and looks after the button that pays gems for a video. That button is either available
 * or locked, with `canCollect` holding which. SetdataAd picks the state from the saved end of the
 * wait, StartLock counts down to ShowAvailable, and OnVideoReward pays and locks it again. The tap
 * handlers do nothing while `isAnimating` is set, before any sound or tracking.
 */
#include "screens/HomeManager.h"

#include "config/DataManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGrayscale.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play/Sounds.h"
#include "playerdata/DataGameSave.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"
#include "screens/AnimIcon.h"
#include "screens/HomeReport.h"
#include "screens/PlayerSongShelf.h"
#include "screens/PopupAwards.h"
#include "screens/PopupFreeGift.h"
#include "screens/PopupRanks.h"
#include "screens/PopupSetting.h"
#include "screens/PopupShop.h"
#include "screens/PopupWatchAd.h"
#include "screens/RewardCountdown.h"
#include "screens/Scenes.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace {

AnalyticsManager* Analytics() { return AnalyticsManager::Instance(); }
}  // namespace

std::string HomeManager::GemText(int amount) { return " <sprite=\"Icon Gem\" index=0> " + std::to_string(amount); }

void HomeManager::Awake() {
    Singleton<HomeManager>::Awake();
    // The hook looks the instance up on each call instead of capturing `this`, so it holds no
    // pointer to a home screen that has gone.
    DataManager::GoldChanged() = [] {
        if (HomeManager* home = Instance()) home->SetGem();
    };
}

void HomeManager::OnDestroy() {
    // Only the current instance clears the hook, so destroying another one does not cut the live
    // screen off from gold changes. The test comes before the base class's OnDestroy, which may
    // change what Instance returns.
    if (Instance() == this) DataManager::GoldChanged() = nullptr;
    Singleton<HomeManager>::OnDestroy();
}

void HomeManager::Update() { PlayerSongShelf::OnHomeFrame(); }

void HomeManager::Start() {
    HomeReport::Count(HomeReport::HomeVisits);
    DataManager& data = Data();
    // The level to play next: with 4 levels passed it shows 5.
    if (txtLevel) txtLevel->SetText(std::to_string(data.ArcadePassedLevel() + 1));
    GameManager* manager = GameManager::Instance();
    // A `musicLevel` of 0 (none chosen) or -1 (preview stopped) starts no music.
    if (data.musicLevel > 0 && manager) manager->PlayLevelMusic(data.musicLevel, true);
    if (txtGemGift) txtGemGift->SetText(GemText(data.AdVideoGem()));
    if (manager) manager->StopDelay();
    SetGem();
    GameStatics::Current().playFirst = true;
    ShowAdButton();
}

void HomeManager::SetGem() {
    if (txtGem) txtGem->SetText(GemText(Data().Gold()));
}

void HomeManager::ShowAdButton() {
    const bool shown = DataHelper::GetInt(PrefKeys::home_show_reward, PrefKeys::home_show_reward_default) == 1;
    if (btnAd) btnAd->SetActive(shown);
    if (shown) SetdataAd();
}

void HomeManager::SetdataAd() {
    DataGameSave::CheckInit();
    // `homeAd` is the moment the wait ends, so a negative remainder means it is over. Exactly 0
    // still goes through the countdown, which then unlocks the button.
    const double remaining = RewardCountdown::Remaining(DataGameSave::Record()->homeAd, Data().TimeDelay());
    if (remaining < 0)
        ShowAvailable();
    else
        StartLock(remaining);
}

void HomeManager::ShowAvailable() {
    canCollect = true;
    if (txtTime) txtTime->SetText("");
    if (btnGray) btnGray->SetEnabled(false);
    if (animBtnAd) {
        animBtnAd->isPlayStart = true;
        animBtnAd->CreateAnim();
    }
    if (btn) btn->SetInteractable(true);
}

void HomeManager::StartLock(double seconds) {
    canCollect = false;
    // An earlier countdown has to stop first, or it would keep writing to the same text and unlock
    // the button at its own, earlier end.
    StopRoutine(_countDown);
    if (btnGray) btnGray->SetEnabled(true);
    if (animBtnAd) {
        animBtnAd->StopAnim();
        animBtnAd->isPlayStart = false;
    }
    if (btn) btn->SetInteractable(false);
    _countDown = StartRoutine(RewardCountdown::Run(txtTime, seconds, [self = tw::Ref<HomeManager>(this)] {
        if (self) self->ShowAvailable();
    }));
}

// The lock is read again when the video pays, so one wait never pays twice.
void HomeManager::OnVideoReward() {
    if (!canCollect) return;
    if (AnalyticsManager* analytics = Analytics()) analytics->TrackWatchVideoReward();
    HomeReport::Count(HomeReport::VideosWatched);
    DataManager& data = Data();
    DataGameSave::CheckInit();
    // TimeDelay is in minutes and the end of the wait is stored: a delay of 30 puts it 1800
    // seconds from now.
    DataGameSave::Record()->homeAd = RewardCountdown::Now(data.TimeDelay()).AddSeconds(data.TimeDelay() * 60.0);
    // The new wait is saved before the gems are added, so a stop between the two steps cannot
    // leave gems paid with the old wait still on record.
    DataGameSave::SaveToLocal();
    data.AddGold(data.AdVideoGem());
    SetGem();
    // This clears `canCollect`, which is what turns away a second reward callback.
    StartLock(RewardCountdown::Remaining(DataGameSave::Record()->homeAd, data.TimeDelay()));
}

void HomeManager::OnSelectPlayEndless() {
    if (GameStatics::Current().isAnimating) return;
    if (AnalyticsManager* analytics = Analytics()) analytics->TrackClickPlayLevel();
    Sounds::PlayButtonClick();
    // The mode is set before the scene changes, so that the play scene starts in Arcade.
    Data().gameMode = EGameMode::Arcade;
    Scenes::ChangeScene(SceneName::PlayScene);
}

void HomeManager::OnSelectShop() {
    if (GameStatics::Current().isAnimating) return;
    Sounds::PlayButtonClick();
    PopupShop::Show();
}

void HomeManager::OnSelectSetting() {
    if (GameStatics::Current().isAnimating) return;
    Sounds::PlayButtonClick();
    PopupSetting::Show();
}

void HomeManager::OnGift() {
    if (GameStatics::Current().isAnimating) return;
    Sounds::PlayButtonClick();
    PopupFreeGift::Show();
}

void HomeManager::OnAchievements() {
    if (GameStatics::Current().isAnimating) return;
    if (AnalyticsManager* analytics = Analytics()) analytics->TrackOpenAchievement();
    Sounds::PlayButtonClick();
    PopupAwards::Show();
}

void HomeManager::OnLeaderboard() {
    if (GameStatics::Current().isAnimating) return;
    if (AnalyticsManager* analytics = Analytics()) analytics->TrackOpenLeaderboard();
    Sounds::PlayButtonClick();
    PopupRanks::Show();
}

void HomeManager::WatchAd() {
    if (GameStatics::Current().isAnimating) return;
    Sounds::PlayButtonClick();
    if (!canCollect) return;
    // The home screen is tested both when the dialog is accepted and when the video pays, since it
    // may be gone by either time.
    PopupWatchAd::Show([self = tw::Ref<HomeManager>(this)] {
        AdManager* ads = AdManager::Instance();
        if (!self || !ads) return;
        ads->ShowVideo([self] {
            if (self) self->OnVideoReward();
        });
    });
}
