/*
 * Funnels the tracking methods through Send, which drops events while a shared connectivity flag
 * is off. Gaining focus refreshes that flag, and Send relies on the stored value instead of asking
 * the device itself. Two events carry a parameter; the rest send just a name.
 */
#include "services/AnalyticsManager.h"

#include "foundation/DeviceActions.h"
#include "platform/Device.h"
#include "platform/services/ServiceBackends.h"

void AnalyticsManager::OnApplicationFocus(bool focus) {
    // Losing focus leaves the flag as it was, so events sent from the background use the last
    // reading.
    if (!focus) return;
    DeviceActions::IsInternetAvailable() = tw::Device::InternetReachability() != tw::NetworkReachability::NotReachable;
}

void AnalyticsManager::Send(const char* name, const std::optional<tw::AnalyticsParameter>& parameter) {
    // A connection that changes between two focus gains is not noticed here, so an event can still
    // reach the service just after the network is lost.
    if (!DeviceActions::IsInternetAvailable()) return;
    tw::ServiceBackends::AnalyticsService().LogEvent(name, parameter);
}

void AnalyticsManager::TrackPlayLevel(std::int32_t level) { Send(PLAY_LEVEL, tw::AnalyticsParameter{"level", level}); }
void AnalyticsManager::TrackMusicSongPlay(const std::string& songname) {
    Send(MUSIC_SONG_PLAY, tw::AnalyticsParameter{"songname", songname});
}
// From here on the events pass no parameter, so the service receives an empty optional.
void AnalyticsManager::TrackWatchVideoReward() { Send(WATCH_VIDEO_REWARD); }
void AnalyticsManager::TrackClaimGemGiftshop() { Send(CLAIM_GEM_GIFTSHOP); }
void AnalyticsManager::TrackOpenAchievement() { Send(OPEN_ACHIEVEMENT); }
void AnalyticsManager::TrackOpenLeaderboard() { Send(OPEN_LEADERBOARD); }
void AnalyticsManager::TrackClickPlayLevel() { Send(CLICK_PLAY_LEVEL); }
void AnalyticsManager::TrackClickTryagainLevel() { Send(CLICK_TRYAGAIN_LEVEL); }
void AnalyticsManager::TrackClickTryagainMusic() { Send(CLICK_TRYAGAIN_MUSIC); }
void AnalyticsManager::TrackRevivePlayLevel() { Send(REVIVE_PLAY_LEVEL); }
void AnalyticsManager::TrackRevivePlayMusic() { Send(REVIVE_PLAY_MUSIC); }
void AnalyticsManager::TrackClickLoseitSong() { Send(CLICK_LOSEIT_SONG); }
void AnalyticsManager::TrackClickLoseitBall() { Send(CLICK_LOSEIT_BALL); }
void AnalyticsManager::TrackClickNothankRating() { Send(CLICK_NOTHANKS_RATING); }
void AnalyticsManager::TrackNotificationReceived() { Send(NOTIFICATION_RECEIVED); }
void AnalyticsManager::TrackNotificationDismissed() { Send(NOTIFICATION_DISMISSED); }
void AnalyticsManager::TrackNotificationOpened() { Send(NOTIFICATION_OPENED); }
