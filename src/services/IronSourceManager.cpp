/*
 * Passes AdManager's requests to the ad network and listens to its reports. Init() stores the
 * owner, initialises the ad units, registers this object as the listener and then asks for what is
 * not ready yet. A reward and the closing of a video or an interstitial are forwarded to the
 * owner; the other reports are only logged.
 */
#include "services/IronSourceManager.h"

#include "platform/Log.h"
#include "platform/services/ServiceBackends.h"
#include "services/AdManager.h"

namespace {
tw::AdNetwork& Network() { return tw::ServiceBackends::Ads(); }
}  // namespace

IronSourceManager::~IronSourceManager() {
    // Another listener may have been set since, and that one must stay. Before Init() there is no
    // owner and the network is not touched.
    if (adManager && Network().Listener() == this) Network().SetListener(nullptr);
}

void IronSourceManager::Init(AdManager* owner) {
    adManager = owner;
    const std::string appKey = AdManager::IRONSOURCE_APP_ID();
    for (tw::AdUnit unit :
         {tw::AdUnit::RewardedVideo, tw::AdUnit::Interstitial, tw::AdUnit::Offerwall, tw::AdUnit::Banner})
        Network().Init(appKey, unit);
    Network().ShouldTrackNetworkState(true);
    // Registered before the first interstitial is requested, so that the outcome of that load is
    // reported here.
    Network().SetListener(this);
    if (!IsVideoAvailable()) RequestVideo();
    if (!IsInterstitialLoaded()) RequestInterstitial();
}

bool IronSourceManager::ShowVideo() {
    // False means that no video was started. True means only that the show call was made; a
    // failure to show is reported through OnRewardedVideoAdShowFailed().
    if (!IsVideoAvailable()) return false;
    Network().ShowRewardedVideo();
    return true;
}

bool IronSourceManager::IsVideoAvailable() const { return Network().IsRewardedVideoAvailable(); }

// Only logs, so the calls from Init() and from the closing report start no load.
void IronSourceManager::RequestVideo() {
    tw::Log::Info("[IronSourceManager] RequestVideo(): rewarded videos are loaded by the network itself");
}

bool IronSourceManager::ShowInterstitial() {
    if (!IsInterstitialLoaded()) return false;
    Network().ShowInterstitial();
    return true;
}

bool IronSourceManager::IsInterstitialLoaded() const { return Network().IsInterstitialReady(); }

void IronSourceManager::RequestInterstitial() { Network().LoadInterstitial(); }

void IronSourceManager::OnAppicationPause(bool isPaused) { Network().OnApplicationPause(isPaused); }

void IronSourceManager::_Log(const std::string& event) const {
    // The error level is used for ordinary events too, so a "[Mediation]" line is not in itself a
    // sign of failure.
    if (adManager && adManager->DebugLog) tw::Log::Error("[Mediation] " + event);
}

void IronSourceManager::OnRewardedVideoAdOpened() { _Log("RewardedVideoAdOpened"); }
void IronSourceManager::OnRewardedVideoAdStarted() { _Log("RewardedVideoAdStarted"); }
void IronSourceManager::OnRewardedVideoAvailabilityChanged(bool available) {
    _Log(std::string("RewardedVideoAvailabilityChanged ") + (available ? "true" : "false"));
}

void IronSourceManager::OnRewardedVideoAdRewarded() {
    _Log("RewardedVideoAdRewarded");
    if (adManager) adManager->_OnRewardedVideoRewarded();
}

void IronSourceManager::OnRewardedVideoAdClosed() {
    _Log("RewardedVideoAdClosed");
    RequestVideo();
    if (adManager) adManager->_OnRewardedVideoClosed();
}

void IronSourceManager::OnRewardedVideoAdShowFailed(const std::string& reason) {
    _Log("RewardedVideoAdShowFailed " + reason);
}
void IronSourceManager::OnRewardedVideoAdClicked() { _Log("RewardedVideoAdClicked"); }
void IronSourceManager::OnRewardedVideoAdEnded() { _Log("RewardedVideoAdEnded"); }
void IronSourceManager::OnInterstitialAdReady() { _Log("InterstitialAdReady"); }
// A failed load is not repeated here; the next attempt is the next call of RequestInterstitial().
void IronSourceManager::OnInterstitialAdLoadFailed(const std::string& reason) {
    _Log("InterstitialAdLoadFailed " + reason);
}
void IronSourceManager::OnInterstitialAdOpened() { _Log("InterstitialAdOpened"); }

void IronSourceManager::OnInterstitialAdClosed() {
    _Log("InterstitialAdClosed");
    // The next interstitial is requested before the owner hears of the closing, so the request has
    // been made by the time the owner reacts.
    RequestInterstitial();
    if (adManager) adManager->_OnInterstitialClosed();
}

void IronSourceManager::OnInterstitialAdShowSucceeded() { _Log("InterstitialAdShowSucceeded"); }
void IronSourceManager::OnInterstitialAdShowFailed(const std::string& reason) {
    _Log("InterstitialAdShowFailed " + reason);
}
void IronSourceManager::OnInterstitialAdClicked() { _Log("InterstitialAdClicked"); }
