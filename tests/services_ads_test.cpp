/*
 * Drives AdManager against a scripted ad network, with time moved on by hand in steps. A test
 * starts the manager, asks for a video or an interstitial, then plays the network's part by
 * reporting a close or a reward, and looks at what was granted before and after the manager's
 * short delay. The manager and the test share the one installed network, whose counters and flags
 * serve both as input and as the record of what the manager asked for.
 */
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/SecondaryAdSdk.h"
#include "platform/services/ServiceBackends.h"
#include "platform/ui/Text.h"
#include "screens/Toast.h"
#include "services/AdManager.h"
#include "support/GameUiFixture.h"

using namespace tw;

namespace {
class Ads : public GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        // ServiceBackends takes ownership, and the fixture only borrows the pointer. The network
        // has to be in place before StartManager, because the manager initialises it while
        // starting.
        network = &ServiceBackends::InstallAds(std::make_unique<ScriptedAdNetwork>());
    }
    // The manager, started (its Start runs in the first frame).
    AdManager* StartManager() {
        AdManager* manager = GameObject::Create("AdManager")->AddComponent<AdManager>();
        Step();
        return manager;
    }
    // A rewarded video whose reward counts into `count`.
    void Watch(AdManager* ads, int& count) {
        // The callback holds a reference, so `count` must outlive the last step that could still
        // run it.
        ads->ShowVideo([&count] { ++count; });
    }
    static std::string ToastText() {
        const Toast* toast = Toast::Instance();
        return toast ? toast->txtContent->text() : "";
    }

    ScriptedAdNetwork* network = nullptr;
};
}  // namespace

TEST_F(Ads, StartsBothNetworksWithTheirKeysFromTheSettings) {
    // Written before the manager starts, since the keys are handed to the networks during its
    // start.
    std::ofstream(DataDir() / "settings.json") << R"({"ad_mediation_app_key": "0a1b2c3d", "ad_second_sdk_key": "k2"})";
    StartManager();
    using U = AdUnit;
    // Comparing whole vectors checks order and number too: one init for each ad unit, rewarded
    // video first and banner last.
    EXPECT_EQ(network->inits, (std::vector<std::pair<std::string, AdUnit>>{{"0a1b2c3d", U::RewardedVideo},
                                                                           {"0a1b2c3d", U::Interstitial},
                                                                           {"0a1b2c3d", U::Offerwall},
                                                                           {"0a1b2c3d", U::Banner}}));
    EXPECT_TRUE(network->trackingNetworkState);
    EXPECT_EQ(network->interstitialLoads, 1);  // none was loaded yet
    EXPECT_EQ(ServiceBackends::SecondaryAds().SdkKey(), "k2");
    EXPECT_TRUE(ServiceBackends::SecondaryAds().IsInitialized());
}

TEST_F(Ads, KeysAreEmptyWithoutASettingsFile) {
    StartManager();
    // Stops the test here if nothing was initialised, as front() on an empty vector is undefined.
    ASSERT_FALSE(network->inits.empty());
    EXPECT_EQ(network->inits.front().first, "");
    EXPECT_EQ(ServiceBackends::SecondaryAds().SdkKey(), "");
}

TEST_F(Ads, AWatchedVideoRewardsOnceATenthOfASecondAfterItCloses) {
    AdManager* ads = StartManager();
    int rewards = 0;
    Watch(ads, rewards);
    EXPECT_EQ(network->rewardedShows, 1);
    network->FinishRewarded(true);
    // The two steps bracket the delay: 0.08 s is short of a tenth, 0.08 + 0.04 = 0.12 s is past
    // it.
    StepSeconds(0.08f);
    EXPECT_EQ(rewards, 0);
    StepSeconds(0.04f);
    EXPECT_EQ(rewards, 1);
    network->FinishRewarded(true);  // a stray second report
    StepSeconds(0.2f);
    EXPECT_EQ(rewards, 1);
}

TEST_F(Ads, ARewardReportedJustAfterTheCloseStillCounts) {
    AdManager* ads = StartManager();
    int rewards = 0;
    Watch(ads, rewards);
    network->ReportRewardedClosed();
    StepSeconds(0.05f);
    // Arrives 0.05 s after the close, inside the tenth of a second the manager waits before it
    // decides, so the video still counts as watched.
    network->ReportRewarded();
    StepSeconds(0.1f);
    EXPECT_EQ(rewards, 1);
}

TEST_F(Ads, AVideoClosedEarlyGrantsNothingAndTheNextGrantsOnlyItsOwn) {
    AdManager* ads = StartManager();
    int first = 0, second = 0;
    Watch(ads, first);
    network->FinishRewarded(false);
    StepSeconds(0.2f);
    EXPECT_EQ(first, 0);
    // A reward reported long after that close cannot bring the first reward back.
    network->FinishRewarded(true);
    StepSeconds(0.2f);
    EXPECT_EQ(first, 0);

    Watch(ads, second);
    network->FinishRewarded(true);
    StepSeconds(0.2f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Ads, ACloseFromTheLastVideoDoesNotDecideForTheNext) {
    AdManager* ads = StartManager();
    int first = 0, second = 0;
    Watch(ads, first);
    network->FinishRewarded(false);
    StepSeconds(0.05f);
    // The first close is only 0.05 s old here. The next step takes it to 0.15 s, past its delay,
    // while the second video is still open; a decision left pending would then drop the second
    // callback.
    Watch(ads, second);  // started before the first close was handled
    StepSeconds(0.1f);
    network->FinishRewarded(true);
    StepSeconds(0.2f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Ads, ARewardThatAsksForAnotherVideoKeepsThatVideosReward) {
    AdManager* ads = StartManager();
    int second = 0;
    // The reward callback itself calls ShowVideo, so a manager that cleared its stored callback
    // after running it, not before, would wipe out the new one.
    ads->ShowVideo([&] { Watch(ads, second); });
    network->FinishRewarded(true);
    StepSeconds(0.2f);
    EXPECT_EQ(network->rewardedShows, 2);
    network->FinishRewarded(true);
    StepSeconds(0.2f);
    EXPECT_EQ(second, 1);
}

TEST_F(Ads, InterstitialsWaitThirtySecondsAfterEachRewardedVideo) {
    AdManager* ads = StartManager();
    network->interstitialLoaded = true;
    int rewards = 0;
    Watch(ads, rewards);
    network->FinishRewarded(true);
    StepSeconds(0.2f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads->IsInterstitialReady());
    EXPECT_FALSE(ads->ShowInterstitial(nullptr));
    EXPECT_EQ(network->interstitialShows, 0);

    StepSeconds(20.0f);
    Watch(ads, rewards);  // a second video restarts the wait
    // 29.5 s after the second video but over 49 s after the first, so a wait still counted from
    // the first would be over. The 0.6 s below brings it to 30.1 s. The second video is never
    // reported finished, so the wait does not depend on its close.
    StepSeconds(29.5f);
    ads->ShowInterstitial(nullptr);
    EXPECT_EQ(network->interstitialShows, 0);
    StepSeconds(0.6f);
    EXPECT_TRUE(ads->IsInterstitialReady());
    EXPECT_FALSE(ads->ShowInterstitial(nullptr));  // always false, even when shown
    EXPECT_EQ(network->interstitialShows, 1);
}

TEST_F(Ads, NoVideoShowsAToastAndStartsNoWait) {
    struct Case {
        bool offline;
        const char* toast;
    };
    for (const Case& c : {Case{true, "MISSING INTERNET"}, Case{false, "NO VIDEOS"}}) {
        SCOPED_TRACE(c.toast);
        // The offline case runs first, so the loop leaves the device online.
        Device::SetOffline(c.offline);
        AdManager* ads = StartManager();
        network->rewardedAvailable = false;
        network->interstitialLoaded = true;
        int rewards = 0;
        Watch(ads, rewards);
        EXPECT_EQ(ToastText(), c.toast);
        EXPECT_EQ(network->rewardedShows, 0);
        // Ready at once: the thirty seconds start with a video that is shown, not with one merely
        // asked for.
        EXPECT_TRUE(ads->IsInterstitialReady());
        ads->ShowInterstitial(nullptr);
        EXPECT_EQ(network->interstitialShows, 1);
        // The callback was not kept: a reward report grants nothing.
        network->FinishRewarded(true);
        StepSeconds(0.2f);
        EXPECT_EQ(rewards, 0);
        Destroy(ads->gameObject());
        // The network outlives each case's manager, so its counter goes back to 0 for the next
        // case to expect exactly 1.
        network->interstitialShows = 0;
        Step();
    }
}

TEST_F(Ads, AClosedInterstitialRunsItsCallbackLaterAndLoadsTheNext) {
    // Keeps the manager's own load requests from filling the slot, so the test decides below when
    // an interstitial is loaded.
    network->loadsSucceed = false;
    AdManager* ads = StartManager();
    const int loadsAtStart = network->interstitialLoads;
    int closed = 0;
    ads->ShowInterstitial([&] { ++closed; });  // none loaded: asks for one, shows nothing
    EXPECT_EQ(network->interstitialShows, 0);
    EXPECT_EQ(network->interstitialLoads, loadsAtStart + 1);

    network->interstitialLoaded = true;
    ads->ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(network->interstitialShows, 1);
    network->CloseInterstitial();
    // The next load is requested during the close itself, while the callback waits: not yet run at
    // 0.05 s, run by 0.15 s.
    EXPECT_EQ(network->interstitialLoads, loadsAtStart + 2);
    StepSeconds(0.05f);
    EXPECT_EQ(closed, 0);
    StepSeconds(0.1f);
    // One and not two: the callback passed when nothing was loaded is not run along with this one.
    EXPECT_EQ(closed, 1);
    network->CloseInterstitial();
    StepSeconds(0.2f);
    EXPECT_EQ(closed, 1);
}

TEST_F(Ads, PauseReachesTheNetworkAndASecondManagerStaysIdle) {
    const auto persistent = [] {
        const World::BuildScope scope;  // as in a scene: the flag is set before the manager comes alive
        AdManager* manager = GameObject::Create("AdManager")->AddComponent<AdManager>();
        manager->isPersistence = true;
        return manager;
    };
    AdManager* first = persistent();
    Step();
    // Counted once the first manager has started, so an init by the copy would show as a larger
    // number.
    const std::size_t inits = network->inits.size();
    persistent();  // a scene entered again brings a second copy
    Step();
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_EQ(network->inits.size(), inits);  // the copy neither started the network nor took its reports
    // Compares addresses: reports must still go to the first manager's own mediationAds.
    EXPECT_EQ(network->Listener(), &first->mediationAds);
    Engine::ApplicationPause(true);
    Engine::ApplicationPause(false);
    EXPECT_EQ(network->pauses, (std::vector<bool>{true, false}));
}
