#pragma once
#include <set>

#include "platform/Object.h"
#include "platform/services/AdNetwork.h"

namespace tw {

class HouseAdOverlay;

// The built-in ad network: it shows the game's own full-screen "video"
// (HouseAdOverlay) as a rewarded video or an interstitial. Ads are available only
// for the units it was started for and only while the network is reachable;
// one ad shows at a time.
class HouseAdNetwork final : public AdNetwork {
public:
    HouseAdNetwork() = default;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;
    // An ad still on screen is taken down without reports.
    ~HouseAdNetwork() override;

    void Init(const std::string& appKey, AdUnit unit) override;
    void ShouldTrackNetworkState(bool track) override;
    void SetListener(AdNetworkListener* listener) override { mListener = listener; }
    AdNetworkListener* Listener() const override { return mListener; }

    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;
    bool IsInterstitialReady() const override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void OnApplicationPause(bool) override {}

    // The ad on screen, or null.
    HouseAdOverlay* Showing() const;

private:
    bool Started(AdUnit unit) const { return mStarted.contains(unit); }
    bool CanShow(AdUnit unit) const;
    // Tells the listener when the rewarded video's availability differs from what it last heard.
    void ReportAvailability() const;
    void RewardedFinished(bool watchedToEnd);
    void InterstitialFinished();

    AdNetworkListener* mListener = nullptr;
    std::set<AdUnit> mStarted;
    bool mTrackNetwork = false;
    bool mInterstitialLoaded = false;
    mutable bool mReportedAvailable = false;
    Ref<HouseAdOverlay> mShowing;
};

}  // namespace tw
