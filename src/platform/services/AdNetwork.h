#pragma once
#include <string>

namespace tw {

// The ad units a network is started for, in the order the game starts them.
enum class AdUnit { RewardedVideo, Interstitial, Offerwall, Banner };

// What an ad network reports, on the main thread. Every report does nothing unless
// overridden.
class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;

    virtual void OnRewardedVideoAdOpened() {}
    virtual void OnRewardedVideoAdStarted() {}
    virtual void OnRewardedVideoAvailabilityChanged(bool /*available*/) {}
    virtual void OnRewardedVideoAdRewarded() {}
    virtual void OnRewardedVideoAdClosed() {}
    virtual void OnRewardedVideoAdShowFailed(const std::string& /*reason*/) {}
    virtual void OnRewardedVideoAdClicked() {}
    virtual void OnRewardedVideoAdEnded() {}

    virtual void OnInterstitialAdReady() {}
    virtual void OnInterstitialAdLoadFailed(const std::string& /*reason*/) {}
    virtual void OnInterstitialAdOpened() {}
    virtual void OnInterstitialAdClosed() {}
    virtual void OnInterstitialAdShowSucceeded() {}
    virtual void OnInterstitialAdShowFailed(const std::string& /*reason*/) {}
    virtual void OnInterstitialAdClicked() {}
};

// A source of full-screen ads: rewarded videos (which report the reward when
// watched to the end) and interstitials (loaded ahead, then shown).
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void Init(const std::string& appKey, AdUnit unit) = 0;
    // Follow the device's network state (availability changes with it).
    virtual void ShouldTrackNetworkState(bool track) = 0;
    // The listener gets every report from now on (nullptr: none).
    virtual void SetListener(AdNetworkListener* listener) = 0;
    virtual AdNetworkListener* Listener() const = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace tw
