/*
 * Gates ads and delays their callbacks. Showing a video stores the reward, clears the watched flag
 * and takes a new serial; the driver's rewarded and closed reports follow, and a short delay after
 * the close decides whether the stored reward runs. Starting a video also restarts the cool-down
 * that blocks interstitials. Interstitials keep a single callback, run after the same delay.
 */
#include "services/AdManager.h"

#include "foundation/DelayAndImageHelpers.h"
#include "platform/Device.h"
#include "platform/services/ServiceSettings.h"

std::string AdManager::MediationAppKey() { return tw::ServiceSettings::Get("ad_mediation_app_key"); }

void AdManager::Start() {
    if (Instance() != this || IsBeingDestroyed()) return;  // a second copy on its way out
    secondaryAdNetwork.Init(this);
    mediationAds.Init(this);
    isInterstitialReady = true;
}

void AdManager::OnApplicationPause(bool paused) { mediationAds.OnApplicationPause(paused); }

bool AdManager::IsRewardedVideoAvailable() const { return mediationAds.IsVideoAvailable(); }

bool AdManager::IsInterstitialReady() const { return isInterstitialReady && mediationAds.IsInterstitialLoaded(); }

void AdManager::ShowVideo(Action onWatchComplete) {
    if (!mediationAds.IsVideoAvailable()) {
        const bool online = tw::Device::InternetReachability() != tw::NetworkReachability::NotReachable;
        OnShowMessage()(online ? kNoVideos : kMissingInternet);
        return;
    }
    StartInterstitialCooldown();
    callbackRewardedComplete = std::move(onWatchComplete);
    isRewardWatchedFull = false;
    ++_videoSerial;
    mediationAds.ShowVideo();
}

void AdManager::StartInterstitialCooldown() {
    // Stopping the running wait makes the cool-down start over: a second video 20 seconds after
    // the first blocks interstitials until second 50, where the old wait would have ended it at
    // 30.
    if (interstitialCoroutineReady) StopRoutine(interstitialCoroutineReady);
    interstitialCoroutineReady = StartRoutine(InterstitialCooldown());
}

tw::Routine AdManager::InterstitialCooldown() {
    isInterstitialReady = false;
    co_await tw::WaitForSeconds(INTERSTITIAL_ADS_WAIT_TO_NEXT_SHOW_SECONDS);
    isInterstitialReady = true;
    // Cleared so that the next start does not try to stop a routine that has already finished.
    interstitialCoroutineReady = {};
}

void AdManager::OnRewardedVideoRewarded() { isRewardWatchedFull = true; }

void AdManager::OnRewardedVideoClosed() {
    // The serial is captured at the close. If video 2 starts within the 0.1 seconds, the delayed
    // call for video 1 still carries 1, finds 2 and leaves the new reward alone.
    StartRoutine(DelayAndImageHelpers::CallAfterSeconds(
        CLOSE_HANDLING_DELAY_SECONDS, [this, serial = _videoSerial] { GrantRewardIfWatched(serial); }));
}

void AdManager::GrantRewardIfWatched(unsigned serial) {
    if (serial != _videoSerial) return;  // another video has started since; its own close decides
    if (!isRewardWatchedFull) {
        callbackRewardedComplete = nullptr;
        return;
    }
    if (!callbackRewardedComplete) return;
    // Taken before it runs: a reward that asks for another video keeps that video's reward.
    Action reward = std::move(callbackRewardedComplete);
    callbackRewardedComplete = nullptr;
    isRewardWatchedFull = false;
    reward();
}

bool AdManager::ShowInterstitial(Action onInterstitialAdClosed) {
    if (!isInterstitialReady) return false;
    callbackInterstitialComplete = std::move(onInterstitialAdClosed);
    if (mediationAds.IsInterstitialLoaded())
        mediationAds.ShowInterstitial();
    else
        mediationAds.RequestInterstitial();
    return false;
}

void AdManager::OnInterstitialClosed() {
    StartRoutine(
        DelayAndImageHelpers::CallAfterSeconds(CLOSE_HANDLING_DELAY_SECONDS, [this] { RunInterstitialCallback(); }));
}

void AdManager::RunInterstitialCallback() {
    // Emptied before the call, so a callback that stores a new one does not have it wiped
    // afterwards.
    Action closed = std::move(callbackInterstitialComplete);
    callbackInterstitialComplete = nullptr;
    if (closed) closed();
}
