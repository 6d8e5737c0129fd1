/*
 * Plays an ad network by calling the listener directly from the show and load calls. Opening and
 * closing are separate steps: a shown ad stays open until the test calls FinishRewarded or
 * CloseInterstitial. Without a listener the counters and flags still change.
 */
#include "platform/services/ScriptedAdNetwork.h"

namespace tw {

void ScriptedAdNetwork::ShowRewardedVideo() {
    ++rewardedShows;
    if (!mListener) return;
    if (!rewardedAvailable) {
        mListener->OnRewardedVideoAdShowFailed("no video available");
        return;
    }
    mListener->OnRewardedVideoAdOpened();
    mListener->OnRewardedVideoAdStarted();
}

void ScriptedAdNetwork::LoadInterstitial() {
    ++interstitialLoads;
    // A failed load does not discard an interstitial that is already loaded.
    interstitialLoaded = interstitialLoaded || loadsSucceed;
    if (!mListener) return;
    if (loadsSucceed)
        mListener->OnInterstitialAdReady();
    else
        mListener->OnInterstitialAdLoadFailed("scripted failure");
}

void ScriptedAdNetwork::ShowInterstitial() {
    ++interstitialShows;
    if (!interstitialLoaded) {
        if (mListener) mListener->OnInterstitialAdShowFailed("not loaded");
        return;
    }
    // One load serves one show. Clearing before the callback keeps an ad that the listener loads
    // from inside it.
    interstitialLoaded = false;
    if (mListener) mListener->OnInterstitialAdOpened();
}

void ScriptedAdNetwork::FinishRewarded(bool watchedToEnd) {
    // The reward is reported before the close; closing early reports the close alone.
    if (watchedToEnd) ReportRewarded();
    ReportRewardedClosed();
}

void ScriptedAdNetwork::ReportRewarded() {
    if (mListener) mListener->OnRewardedVideoAdRewarded();
}

void ScriptedAdNetwork::ReportRewardedClosed() {
    if (mListener) mListener->OnRewardedVideoAdClosed();
}

void ScriptedAdNetwork::CloseInterstitial() {
    if (mListener) mListener->OnInterstitialAdClosed();
}

}  // namespace tw
