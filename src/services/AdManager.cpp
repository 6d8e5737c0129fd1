#include "services/AdManager.h"

#include "foundation/DelayAndImageHelpers.h"
#include "platform/Device.h"
#include "platform/services/ServiceSettings.h"

std::string AdManager::MediationAppKey() { return tw::ServiceSettings::Get("ad_mediation_app_key"); }

void AdManager::Start() {
    if (Instance() != this || IsBeingDestroyed()) return;  // a second copy on its way out
    _secondaryAdNetwork.Init(this);
    _mediationAds.Init(this);
    _isInterstitialReady = true;
}

void AdManager::OnApplicationPause(bool paused) { _mediationAds.OnApplicationPause(paused); }

bool AdManager::IsRewardedVideoAvailable() const { return _mediationAds.IsVideoAvailable(); }

bool AdManager::IsInterstitialReady() const { return _isInterstitialReady && _mediationAds.IsInterstitialLoaded(); }

void AdManager::ShowVideo(Action onWatchComplete) {
    if (!_mediationAds.IsVideoAvailable()) {
        const bool online = tw::Device::InternetReachability() != tw::NetworkReachability::NotReachable;
        OnShowMessage()(online ? kNoVideos : kMissingInternet);
        return;
    }
    StartInterstitialCooldown();
    _callbackRewardedComplete = std::move(onWatchComplete);
    _isRewardWatchedFull = false;
    ++_videoSerial;
    _mediationAds.ShowVideo();
}

void AdManager::StartInterstitialCooldown() {
    if (_interstitialCoroutineReady) StopRoutine(_interstitialCoroutineReady);
    _interstitialCoroutineReady = StartRoutine(InterstitialCooldown());
}

tw::Routine AdManager::InterstitialCooldown() {
    _isInterstitialReady = false;
    co_await tw::WaitForSeconds(INTERSTITIAL_ADS_WAIT_TO_NEXT_SHOW_SECONDS);
    _isInterstitialReady = true;
    _interstitialCoroutineReady = {};
}

void AdManager::OnRewardedVideoRewarded() { _isRewardWatchedFull = true; }

void AdManager::OnRewardedVideoClosed() {
    StartRoutine(DelayAndImageHelpers::CallAfterSeconds(
        CLOSE_HANDLING_DELAY_SECONDS, [this, serial = _videoSerial] { GrantRewardIfWatched(serial); }));
}

void AdManager::GrantRewardIfWatched(unsigned serial) {
    if (serial != _videoSerial) return;  // another video has started since; its own close decides
    if (!_isRewardWatchedFull) {
        _callbackRewardedComplete = nullptr;
        return;
    }
    if (!_callbackRewardedComplete) return;
    // Taken before it runs: a reward that asks for another video keeps that video's reward.
    Action reward = std::move(_callbackRewardedComplete);
    _callbackRewardedComplete = nullptr;
    _isRewardWatchedFull = false;
    reward();
}

bool AdManager::ShowInterstitial(Action onInterstitialAdClosed) {
    if (!_isInterstitialReady) return false;
    _callbackInterstitialComplete = std::move(onInterstitialAdClosed);
    if (_mediationAds.IsInterstitialLoaded())
        _mediationAds.ShowInterstitial();
    else
        _mediationAds.RequestInterstitial();
    return false;
}

void AdManager::OnInterstitialClosed() {
    StartRoutine(
        DelayAndImageHelpers::CallAfterSeconds(CLOSE_HANDLING_DELAY_SECONDS, [this] { RunInterstitialCallback(); }));
}

void AdManager::RunInterstitialCallback() {
    Action closed = std::move(_callbackInterstitialComplete);
    _callbackInterstitialComplete = nullptr;
    if (closed) closed();
}
