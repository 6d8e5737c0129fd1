#pragma once
#include "platform/services/AdNetwork.h"

class AdManager;

// Drives the ad-mediation network for AdManager: starts it, shows and loads its ads,
// and turns its reports into AdManager's flags and delayed callbacks.
class MediationAds : public tw::AdNetworkListener {
public:
    AdManager* adManager = nullptr;

    MediationAds() = default;
    MediationAds(const MediationAds&) = delete;
    MediationAds& operator=(const MediationAds&) = delete;
    // Stops listening to the network.
    ~MediationAds() override;

    void Init(AdManager* owner);
    bool ShowVideo();
    bool IsVideoAvailable() const;
    void RequestVideo();
    bool ShowInterstitial();
    bool IsInterstitialLoaded() const;
    void RequestInterstitial();
    void OnApplicationPause(bool isPaused);

    void OnRewardedVideoAdOpened() override;
    void OnRewardedVideoAdStarted() override;
    void OnRewardedVideoAvailabilityChanged(bool available) override;
    void OnRewardedVideoAdRewarded() override;
    void OnRewardedVideoAdClosed() override;
    void OnRewardedVideoAdShowFailed(const std::string& reason) override;
    void OnRewardedVideoAdClicked() override;
    void OnRewardedVideoAdEnded() override;
    void OnInterstitialAdReady() override;
    void OnInterstitialAdLoadFailed(const std::string& reason) override;
    void OnInterstitialAdOpened() override;
    void OnInterstitialAdClosed() override;
    void OnInterstitialAdShowSucceeded() override;
    void OnInterstitialAdShowFailed(const std::string& reason) override;
    void OnInterstitialAdClicked() override;

private:
    // The event's log line, when the owner's DebugLog is on.
    void Log(const std::string& event) const;
};
