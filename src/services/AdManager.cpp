/*
 * Shows adverts through the mediation driver and runs the caller's callback after they close. For
 * a video, the driver reports the reward and the close separately; the close starts a short delay,
 * after which the reward flag decides whether the stored callback runs. Showing a video also
 * starts the cool-down that holds back interstitials.
 */
#include "services/AdManager.h"

#include "foundation/MonoHelper.h"
#include "platform/Device.h"
#include "platform/services/ServiceSettings.h"

std::string AdManager::IRONSOURCE_APP_ID() { return tw::ServiceSettings::Get("ad_mediation_app_key"); }

void AdManager::Start() {
    if (Instance() != this || IsBeingDestroyed()) return;  // a second copy on its way out
    _Applovin.Init(this);
    _IronSource.Init(this);
    _IsInterstitialReady = true;
}

void AdManager::OnApplicationPause(bool paused) { _IronSource.OnAppicationPause(paused); }

bool AdManager::IsRewardedVideoAvailable() const { return _IronSource.IsVideoAvailable(); }

bool AdManager::IsInterstitialReady() const { return _IsInterstitialReady && _IronSource.IsInterstitialLoaded(); }

void AdManager::ShowVideo(Action onWatchComplete) {
    if (!_IronSource.IsVideoAvailable()) {
        // The network state only picks the message; availability was already decided by the
        // driver.
        const bool online = tw::Device::InternetReachability() != tw::NetworkReachability::NotReachable;
        OnShowMessage(online ? kNoVideos : kMissingInternet);
        return;
    }
    // The cool-down counts from the showing, not from the close, so the video's own length is part
    // of it.
    _StartInterstitialCooldown();
    _Callback_Rewarded_Complete = std::move(onWatchComplete);
    _IsRewardWatchedFull = false;
    ++_videoSerial;
    _IronSource.ShowVideo();
}

void AdManager::_StartInterstitialCooldown() {
    // A running wait is replaced, not extended: a second video 20 seconds after the first keeps
    // interstitials back until second 50.
    if (_InterstitialCoroutineReady) StopRoutine(_InterstitialCoroutineReady);
    _InterstitialCoroutineReady = StartRoutine(_InterstitialCooldown());
}

tw::Routine AdManager::_InterstitialCooldown() {
    _IsInterstitialReady = false;
    co_await tw::WaitForSeconds(INTERSTITIAL_ADS_WAIT_TO_NEXT_SHOW_SECONDS);
    _IsInterstitialReady = true;
    // Clears the handle, so the next start does not try to stop a routine that has ended.
    _InterstitialCoroutineReady = {};
}

void AdManager::_OnRewardedVideoRewarded() { _IsRewardWatchedFull = true; }

void AdManager::_OnRewardedVideoClosed() {
    // The number is copied now, because `_videoSerial` may have moved on by the time the delay
    // ends. If video 2 starts within that delay, the close of video 1 carries 1, finds 2 and
    // leaves the new callback alone.
    StartRoutine(MonoHelper::DoSomeThing(CLOSE_HANDLING_DELAY_SECONDS,
                                         [this, serial = _videoSerial] { _GrantRewardIfWatched(serial); }));
}

void AdManager::_GrantRewardIfWatched(unsigned serial) {
    if (serial != _videoSerial) return;  // another video has started since; its own close decides
    if (!_IsRewardWatchedFull) {
        _Callback_Rewarded_Complete = nullptr;
        return;
    }
    if (!_Callback_Rewarded_Complete) return;
    // Taken before it runs: a reward that asks for another video keeps that video's reward.
    Action reward = std::move(_Callback_Rewarded_Complete);
    _Callback_Rewarded_Complete = nullptr;
    _IsRewardWatchedFull = false;
    reward();
}

bool AdManager::ShowInterstitial(Action onInterstitialAdClosed) {
    // During the cool-down the callback is neither stored nor run, so the caller must not wait for
    // it.
    if (!_IsInterstitialReady) return false;
    _Callback_Interstitial_Complete = std::move(onInterstitialAdClosed);
    if (_IronSource.IsInterstitialLoaded())
        _IronSource.ShowInterstitial();
    else
        _IronSource.RequestInterstitial();
    return false;
}

void AdManager::_OnInterstitialClosed() {
    StartRoutine(MonoHelper::DoSomeThing(CLOSE_HANDLING_DELAY_SECONDS, [this] { _RunInterstitialCallback(); }));
}

void AdManager::_RunInterstitialCallback() {
    // Moved out before it runs, so a callback that shows another interstitial can store a new one,
    // and a repeated close report finds nothing to run.
    Action closed = std::move(_Callback_Interstitial_Complete);
    _Callback_Interstitial_Complete = nullptr;
    if (closed) closed();
}
