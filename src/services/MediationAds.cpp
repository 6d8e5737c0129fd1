/*
 * Passes AdManager's show and load requests to the ad network held by ServiceBackends, and listens
 * to that network for what became of them. Init has to run first: it stores the owner that reports
 * go to and registers this object as the listener. A show is refused with false when no ad is
 * ready. Most reports end in a debug log line, while the reward and the two close reports also
 * reach AdManager.
 */
#include "services/MediationAds.h"

#include "platform/Log.h"
#include "platform/services/ServiceBackends.h"
#include "services/AdManager.h"

namespace {
tw::AdNetwork& Network() { return tw::ServiceBackends::Ads(); }
}  // namespace

MediationAds::~MediationAds() {
    // adManager stays null until an owner is set, so an object that was never started leaves the
    // network alone. The listener comparison keeps the registration of another object that has
    // taken over since.
    if (adManager && Network().Listener() == this) Network().SetListener(nullptr);
}

void MediationAds::Init(AdManager* owner) {
    adManager = owner;
    const std::string appKey = AdManager::MediationAppKey();
    // Each ad unit is initialised by its own call, all four with the same key.
    for (tw::AdUnit unit :
         {tw::AdUnit::RewardedVideo, tw::AdUnit::Interstitial, tw::AdUnit::Offerwall, tw::AdUnit::Banner})
        Network().Init(appKey, unit);
    Network().ShouldTrackNetworkState(true);
    // Registered before the first requests below, so that what the network reports about them
    // arrives here.
    Network().SetListener(this);
    if (!IsVideoAvailable()) RequestVideo();
    if (!IsInterstitialLoaded()) RequestInterstitial();
}

// True means only that the network was asked to show the video. Whether the player earned the
// reward is learned later, in OnRewardedVideoAdRewarded.
bool MediationAds::ShowVideo() {
    if (!IsVideoAvailable()) return false;
    Network().ShowRewardedVideo();
    return true;
}

bool MediationAds::IsVideoAvailable() const { return Network().IsRewardedVideoAvailable(); }

void MediationAds::RequestVideo() {
    tw::Log::Info("[MediationAds] RequestVideo(): rewarded videos are loaded by the network itself");
}

bool MediationAds::ShowInterstitial() {
    if (!IsInterstitialLoaded()) return false;
    Network().ShowInterstitial();
    return true;
}

bool MediationAds::IsInterstitialLoaded() const { return Network().IsInterstitialReady(); }

void MediationAds::RequestInterstitial() { Network().LoadInterstitial(); }

void MediationAds::OnApplicationPause(bool isPaused) { Network().OnApplicationPause(isPaused); }

void MediationAds::Log(const std::string& event) const {
    // Written at error level, so these lines still pass when ServiceBootstrap::Setup has limited
    // logging to errors.
    if (adManager && adManager->debugLog) tw::Log::Error("[Mediation] " + event);
}

void MediationAds::OnRewardedVideoAdOpened() { Log("RewardedVideoAdOpened"); }
void MediationAds::OnRewardedVideoAdStarted() { Log("RewardedVideoAdStarted"); }
void MediationAds::OnRewardedVideoAvailabilityChanged(bool available) {
    Log(std::string("RewardedVideoAvailabilityChanged ") + (available ? "true" : "false"));
}

// The reward is passed on as soon as it is reported, without waiting for the video to close.
void MediationAds::OnRewardedVideoAdRewarded() {
    Log("RewardedVideoAdRewarded");
    if (adManager) adManager->OnRewardedVideoRewarded();
}

void MediationAds::OnRewardedVideoAdClosed() {
    Log("RewardedVideoAdClosed");
    RequestVideo();
    if (adManager) adManager->OnRewardedVideoClosed();
}

void MediationAds::OnRewardedVideoAdShowFailed(const std::string& reason) {
    Log("RewardedVideoAdShowFailed " + reason);
}
void MediationAds::OnRewardedVideoAdClicked() { Log("RewardedVideoAdClicked"); }
void MediationAds::OnRewardedVideoAdEnded() { Log("RewardedVideoAdEnded"); }
void MediationAds::OnInterstitialAdReady() { Log("InterstitialAdReady"); }
void MediationAds::OnInterstitialAdLoadFailed(const std::string& reason) { Log("InterstitialAdLoadFailed " + reason); }
void MediationAds::OnInterstitialAdOpened() { Log("InterstitialAdOpened"); }

void MediationAds::OnInterstitialAdClosed() {
    Log("InterstitialAdClosed");
    // The next interstitial is requested before the owner is told, so its load has already been
    // asked for when the owner reacts to the close.
    RequestInterstitial();
    if (adManager) adManager->OnInterstitialClosed();
}

void MediationAds::OnInterstitialAdShowSucceeded() { Log("InterstitialAdShowSucceeded"); }
void MediationAds::OnInterstitialAdShowFailed(const std::string& reason) { Log("InterstitialAdShowFailed " + reason); }
void MediationAds::OnInterstitialAdClicked() { Log("InterstitialAdClicked"); }
