/*
 * Serves rewarded videos and interstitials from one shared overlay and turns its outcome into
 * listener calls. A unit can show once Init has named it, the network is reachable and no ad is on
 * screen; an interstitial also needs an earlier successful load. Showing an ad stores the overlay
 * in mShowing and passes it a callback, which later clears mShowing and reports the close. The
 * listener is optional and is tested before use.
 */
#include "platform/services/HouseAdNetwork.h"

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/services/HouseAdOverlay.h"

namespace tw {

namespace {
bool Reachable() { return Device::InternetReachability() != NetworkReachability::NotReachable; }
constexpr char kNoNetwork[] = "no network";
constexpr char kNotReady[] = "no ad ready";
}  // namespace

HouseAdNetwork::~HouseAdNetwork() {
    // The overlay's callback captures this object, so it must be discarded before the object goes.
    if (HouseAdOverlay* overlay = Showing()) overlay->Discard();
}

HouseAdOverlay* HouseAdNetwork::Showing() const {
    HouseAdOverlay* overlay = mShowing.Get();
    // The overlay object outlives its ad, so holding one does not prove that an ad is on screen.
    return overlay && overlay->IsShowing() ? overlay : nullptr;
}

void HouseAdNetwork::Init(const std::string&, AdUnit unit) {
    mStarted.insert(unit);
    if (unit == AdUnit::RewardedVideo) ReportAvailability();
}

void HouseAdNetwork::ShouldTrackNetworkState(bool track) {
    mTrackNetwork = track;
    ReportAvailability();
}

bool HouseAdNetwork::CanShow(AdUnit unit) const { return Started(unit) && Reachable() && !Showing(); }

bool HouseAdNetwork::IsRewardedVideoAvailable() const {
    if (mTrackNetwork) ReportAvailability();
    return CanShow(AdUnit::RewardedVideo);
}

void HouseAdNetwork::ReportAvailability() const {
    const bool available = CanShow(AdUnit::RewardedVideo);
    if (available == mReportedAvailable) return;
    // Stored before the call, so a listener that asks for availability from inside it does not
    // trigger the same report again.
    mReportedAvailable = available;
    if (mListener) mListener->OnRewardedVideoAvailabilityChanged(available);
}

void HouseAdNetwork::ShowRewardedVideo() {
    if (!CanShow(AdUnit::RewardedVideo)) {
        if (mListener) mListener->OnRewardedVideoAdShowFailed(Reachable() ? kNotReady : kNoNetwork);
        return;
    }
    mShowing = HouseAdOverlay::Open(true, [this](bool watched) { RewardedFinished(watched); });
    if (mListener) mListener->OnRewardedVideoAdOpened();
    if (mListener) mListener->OnRewardedVideoAdStarted();
}

void HouseAdNetwork::RewardedFinished(bool watchedToEnd) {
    // Cleared before the reports, so a listener may open the next ad from inside them. A full view
    // reports ended, rewarded, closed; an early close reports only closed.
    mShowing = nullptr;
    if (mListener && watchedToEnd) {
        mListener->OnRewardedVideoAdEnded();
        mListener->OnRewardedVideoAdRewarded();
    }
    if (mListener) mListener->OnRewardedVideoAdClosed();
}

bool HouseAdNetwork::IsInterstitialReady() const { return mInterstitialLoaded && CanShow(AdUnit::Interstitial); }

void HouseAdNetwork::LoadInterstitial() {
    const bool loadable = Started(AdUnit::Interstitial) && Reachable();
    // A failed load does not discard an ad loaded earlier, though the listener still hears of the
    // failure.
    mInterstitialLoaded = mInterstitialLoaded || loadable;
    if (!mListener) return;
    if (loadable)
        mListener->OnInterstitialAdReady();
    else
        mListener->OnInterstitialAdLoadFailed(kNoNetwork);
}

void HouseAdNetwork::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        if (mListener) mListener->OnInterstitialAdShowFailed(kNotReady);
        return;
    }
    // One load pays for one showing; the next needs LoadInterstitial again.
    mInterstitialLoaded = false;
    mShowing = HouseAdOverlay::Open(false, [this](bool) { InterstitialFinished(); });
    if (mListener) mListener->OnInterstitialAdOpened();
    if (mListener) mListener->OnInterstitialAdShowSucceeded();
}

void HouseAdNetwork::InterstitialFinished() {
    mShowing = nullptr;
    if (mListener) mListener->OnInterstitialAdClosed();
}

}  // namespace tw
