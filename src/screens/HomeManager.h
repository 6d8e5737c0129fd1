#pragma once
#include <string>

#include "foundation/Singleton.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace tw {
class Button;
class GameObject;
class Text;
class UiGrayscale;
}  // namespace tw
class AnimIcon;

// The home screen: the Arcade level to play next, the gem balance, the selected
// song playing, and the way to everything else: play (Arcade), the shop, the
// settings, the free gifts, achievements and leaderboards, and, when switched on
// remotely, a video that pays gems and then waits behind a countdown.
class HomeManager : public Singleton<HomeManager> {
public:
    tw::Ref<tw::Text> txtLevel;
    tw::Ref<tw::Text> txtGemGift;
    tw::Ref<tw::Text> txtGem;
    tw::Ref<tw::GameObject> btnAd;
    tw::Ref<tw::UiGrayscale> btnGray;
    tw::Ref<tw::Text> txtTime;
    tw::Ref<tw::Button> btn;
    tw::Ref<AnimIcon> animBtnAd;
    bool canCollect = false;

    // " <sprite="Icon Gem" index=0> " and the amount: how every gem amount here reads.
    static std::string GemText(int amount);

    void SetGem();
    void ShowAdButton();
    void SetdataAd();

    void OnSelectPlayEndless();
    void OnSelectShop();
    void OnSelectSetting();
    void OnGift();
    void OnAchievements();
    void OnLeaderboard();
    void WatchAd();

protected:
    void Awake() override;
    void Start() override;
    // Takes songs dropped on the window, and starts their import (PlayerSongShelf).
    void Update() override;
    void OnDestroy() override;

private:
    // The video paid out: the gems, and the button locked for the configured time.
    void OnVideoReward();
    void ShowAvailable();
    void StartLock(double seconds);

    tw::RoutineHandle _countDown;
};
