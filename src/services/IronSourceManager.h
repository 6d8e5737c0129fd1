#pragma once
#include "platform/services/AdNetwork.h"

class AdManager;

// Drives the ad-mediation network for AdManager: starts it, shows and loads its ads,
// and turns its reports into AdManager's flags and delayed callbacks.
class IronSourceManager : public tw::AdNetworkListener {
public:
    AdManager* adManager = nullptr;

    IronSourceManager() = default;
    IronSourceManager(const IronSourceManager&) = delete;
    IronSourceManager& operator=(const IronSourceManager&) = delete;
    // Stops listening to the network.
    ~IronSourceManager() override;

    void Init(AdManager* owner);
    bool ShowVideo();
    bool IsVideoAvailable() const;
    void RequestVideo();
    bool ShowInterstitial();
    bool IsInterstitialLoaded() const;
    void RequestInterstitial();
    void OnAppicationPause(bool isPaused);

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
    void _Log(const std::string& event) const;
};
