#pragma once
#include <functional>
#include <string>

#include "foundation/Singleton.h"
#include "platform/Routine.h"
#include "services/MediationAds.h"
#include "services/SecondaryAdNetwork.h"

// The game's one entry to advertising: rewarded videos, which run their reward only
// when watched to the end, and interstitials between levels, refused for a while
// after each rewarded video. A long-lived scene manager.
class AdManager : public Singleton<AdManager> {
public:
    using Action = std::function<void()>;

    static constexpr float INTERSTITIAL_ADS_WAIT_TO_NEXT_SHOW_SECONDS = 30.0f;
    // The delay between a close report and acting on it, so a reward reported just
    // after the close still counts.
    static constexpr float CLOSE_HANDLING_DELAY_SECONDS = 0.1f;
    // The mediation network's application key: the setting "ad_mediation_app_key"
    // (8 lowercase hexadecimal characters; empty when not set).
    static std::string MediationAppKey();

    static constexpr char kNoVideos[] = "NO VIDEOS";
    static constexpr char kMissingInternet[] = "MISSING INTERNET";
    // Tells the player why no video shows (kNoVideos, kMissingInternet). The screens
    // above set it to their toast for the game session; it does nothing until then.
    static std::function<void(const std::string&)>& OnShowMessage() {
        return GameSession::Current().Part<Hooks>().onShowMessage;
    }

    // When set, the mediation driver logs each network report.
    bool debugLog = false;

    SecondaryAdNetwork secondaryAdNetwork;
    MediationAds mediationAds;
    Action callbackRewardedComplete;
    Action callbackInterstitialComplete;
    bool isRewardWatchedFull = false;
    bool isInterstitialReady = true;
    tw::RoutineHandle interstitialCoroutineReady;

    // Shows a rewarded video; `onWatchComplete` runs only if it is watched to the
    // reward. Without a video `OnShowMessage` says why and nothing else happens.
    void ShowVideo(Action onWatchComplete);
    // Shows an interstitial when one is loaded and the cool-down is over (else asks for
    // one). Always false.
    bool ShowInterstitial(Action onInterstitialAdClosed);
    bool IsRewardedVideoAvailable() const;
    bool IsInterstitialReady() const;

    // Reports from the mediation driver.
    void OnRewardedVideoRewarded();
    void OnRewardedVideoClosed();
    void OnInterstitialClosed();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void StartInterstitialCooldown();
    tw::Routine InterstitialCooldown();
    // After the close of video number `serial`: its reward if it was earned, else the
    // reward is forfeited, so no later report can grant it.
    void GrantRewardIfWatched(unsigned serial);
    void RunInterstitialCallback();

    // Counts rewarded videos shown, so a close is matched with its own video.
    unsigned _videoSerial = 0;
    struct Hooks {
        std::function<void(const std::string&)> onShowMessage = [](const std::string&) {};
    };
};
