/*
 * Plays the built-in ad network's ads through the ad manager and checks what a player would
 * notice: the countdown, which taps get through, and when the callback comes. The manager asks the
 * network for an ad, the network shows its overlay, and the overlay counts down in real seconds
 * whatever the game's time scale. When a video runs to its end, the manager gives the reward after
 * a short delay in game time; closing it early gives none. The network is installed before the
 * manager is created so that the manager loads its first interstitial from it.
 */
#include <functional>
#include <string>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/services/HouseAdOverlay.h"
#include "platform/services/ServiceBackends.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/Toast.h"
#include "services/AdManager.h"
#include "support/GameUiFixture.h"

using namespace tw;

namespace {
// The built-in ad network behind the ad manager, driven through its screen.
class HouseAds : public GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        network = &ServiceBackends::InstallAds(std::make_unique<HouseAdNetwork>());
        ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
        Step();
    }
    std::string Countdown() const {
        const HouseAdOverlay* overlay = network->Showing();
        // With no ad on screen this is empty text, so a test can compare it without checking for
        // null first.
        return overlay && overlay->Countdown() ? overlay->Countdown()->text() : "";
    }
    // Real seconds pass while game time runs at a quarter of the speed.
    void StepRealSeconds(float seconds) {
        // Adding a half rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose one: 3.4 seconds gives 204 frames.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        Step(frames, 1.0f / 60.0f);
    }

    HouseAdNetwork* network = nullptr;
    AdManager* ads = nullptr;
    int rewards = 0;
};
}  // namespace

TEST_F(HouseAds, AVideoWatchedForFiveRealSecondsRewards) {
    Time::timeScale = 0.25f;
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    ads->ShowVideo([this] { ++rewards; });
    ASSERT_NE(network->Showing(), nullptr);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());  // one ad at a time
    EXPECT_EQ(Countdown(), "Reward in 5");
    // The countdown rounds up: after 1.5 seconds 3.5 are left and it shows 4, and at 4.9 seconds
    // it still shows 1.
    StepRealSeconds(1.5f);
    EXPECT_EQ(Countdown(), "Reward in 4");
    StepRealSeconds(3.4f);
    EXPECT_EQ(Countdown(), "Reward in 1");
    EXPECT_EQ(rewards, 0);
    StepRealSeconds(0.2f);
    EXPECT_EQ(network->Showing(), nullptr);
    EXPECT_EQ(GameObject::Find("House Ad"), nullptr);
    // At a quarter of the speed, half a real second is 0.125 seconds of game time, just past the
    // delay.
    StepRealSeconds(0.5f);  // the manager's 0.1 s runs on game time
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
}

TEST_F(HouseAds, TheCloseButtonEndsTheVideoWithoutReward) {
    // A button of the scene under the ad: the ad's screen takes the taps.
    int sceneClicks = 0;
    // The button covers the whole 1080 by 1920 page, so the tap at its middle would reach it if
    // the ad let taps through.
    Button* below = UiBuilder::MakeButton(GameObject::FindWithTag("Canvas Page")->transform(), "Below", {0, 0},
                                          {1080, 1920}, {}, [&] { ++sceneClicks; });
    ads->ShowVideo([this] { ++rewards; });
    StepRealSeconds(2.0f);
    Tap({540, 960});
    EXPECT_EQ(sceneClicks, 0);
    ASSERT_NE(network->Showing(), nullptr);
    Tap(CenterOf(static_cast<RectTransform*>(network->Showing()->CloseButton()->transform())));
    EXPECT_EQ(network->Showing(), nullptr);
    // Longer than the whole video, so a countdown still running after the close would have paid
    // out by now.
    StepRealSeconds(6.0f);
    EXPECT_EQ(rewards, 0);
    Tap(CenterOf(static_cast<RectTransform*>(below->transform())));
    EXPECT_EQ(sceneClicks, 1);

    // A separate counter shows that the next ad calls its own callback and not the one left over
    // from the closed video.
    int second = 0;
    ads->ShowVideo([&] { ++second; });
    StepRealSeconds(5.5f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(HouseAds, OfflineThereIsNoVideo) {
    Device::SetOffline(true);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    ads->ShowVideo([this] { ++rewards; });
    // The request is still answered: no overlay appears, and a toast tells the player why.
    EXPECT_EQ(network->Showing(), nullptr);
    ASSERT_NE(Toast::Instance(), nullptr);
    EXPECT_EQ(Toast::Instance()->txtContent->text(), "MISSING INTERNET");
    EXPECT_TRUE(ads->isInterstitialReady);  // no wait started
}

TEST_F(HouseAds, AnInterstitialPlaysItsCountdownAndThenCallsBack) {
    ASSERT_TRUE(ads->IsInterstitialReady());  // loaded at start
    int closed = 0;
    ads->ShowInterstitial([&] { ++closed; });
    ASSERT_NE(network->Showing(), nullptr);
    EXPECT_EQ(Countdown(), "Ad ends in 5");
    StepRealSeconds(5.2f);
    EXPECT_EQ(network->Showing(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ads->IsInterstitialReady());  // the next one was loaded on close
}

TEST_F(HouseAds, TheOverlayIsBuiltOnceAndShownAgainForTheNextAd) {
    ads->ShowVideo([this] { ++rewards; });
    const HouseAdOverlay* first = network->Showing();
    ASSERT_NE(first, nullptr);
    StepRealSeconds(5.7f);
    ASSERT_EQ(network->Showing(), nullptr);
    ASSERT_EQ(rewards, 1);
    // Taken after the first ad has ended and paid out, so the comparison covers just the second
    // showing.
    const auto created = World::Get().ObjectsCreated();
    ads->ShowVideo([this] { ++rewards; });
    EXPECT_EQ(network->Showing(), first);
    EXPECT_EQ(World::Get().ObjectsCreated(), created) << "nothing made anew";
    EXPECT_EQ(Countdown(), "Reward in 5");
    // Reusing the overlay must also reset its clock, or the second video would start from the
    // finished countdown and reward at once.
    EXPECT_EQ(first->SecondsLeft(), HouseAdOverlay::kVideoSeconds);
    StepRealSeconds(5.7f);
    EXPECT_EQ(network->Showing(), nullptr);
    EXPECT_EQ(rewards, 2);
}
