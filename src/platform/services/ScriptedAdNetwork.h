#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AdNetwork.h"

namespace tw {

// An ad network for tests: availability, loads and what happens to a shown ad are
// set and fired by the test; every call is recorded.
class ScriptedAdNetwork final : public AdNetwork {
public:
    // What the test lets the network answer.
    bool rewardedAvailable = true;
    bool interstitialLoaded = false;
    // When set, a requested interstitial load succeeds at once.
    bool loadsSucceed = true;

    // What the game asked for.
    std::vector<std::pair<std::string, AdUnit>> inits;
    bool trackingNetworkState = false;
    int rewardedShows = 0;
    int interstitialShows = 0;
    int interstitialLoads = 0;
    std::vector<bool> pauses;

    void Init(const std::string& appKey, AdUnit unit) override { inits.emplace_back(appKey, unit); }
    void ShouldTrackNetworkState(bool track) override { trackingNetworkState = track; }
    void SetListener(AdNetworkListener* listener) override { mListener = listener; }
    AdNetworkListener* Listener() const override { return mListener; }
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    void ShowRewardedVideo() override;
    bool IsInterstitialReady() const override { return interstitialLoaded; }
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

    // The shown rewarded video ends: watched to the end (reward, then close) or closed early.
    void FinishRewarded(bool watchedToEnd);
    // Reports only the reward, or only the close (for reports out of order).
    void ReportRewarded();
    void ReportRewardedClosed();
    void CloseInterstitial();

private:
    AdNetworkListener* mListener = nullptr;
};

}  // namespace tw
