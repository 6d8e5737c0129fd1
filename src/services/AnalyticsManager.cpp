/*
 * Turns each game event into a named log call on the analytics service. The public methods all go
 * through _Send, which checks the shared internet flag in OSHelper; OnApplicationFocus refreshes
 * that flag.
 */
#include "services/AnalyticsManager.h"

#include "foundation/OSHelper.h"
#include "platform/Device.h"
#include "platform/services/ServiceBackends.h"

void AnalyticsManager::OnApplicationFocus(bool focus) {
    // Losing focus leaves the flag as it was. Between two focus gains this class does not update
    // it, so a connection lost in mid-game is noticed here only at the next gain.
    if (!focus) return;
    OSHelper::IsInternetAvailable = tw::Device::InternetReachability() != tw::NetworkReachability::NotReachable;
}

// The one gate for events: the flag is tested at the moment of the call and nothing is queued. An
// event without a parameter passes an empty optional.
void AnalyticsManager::_Send(const char* name, const std::optional<tw::AnalyticsParameter>& parameter) {
    if (!OSHelper::IsInternetAvailable) return;
    tw::ServiceBackends::AnalyticsService().LogEvent(name, parameter);
}

// The level travels as a number under the key "level", while the song event below sends text.
void AnalyticsManager::Track_play_level(std::int32_t level) {
    _Send(PLAY_LEVEL, tw::AnalyticsParameter{"level", level});
}
void AnalyticsManager::Track_music_song_play(const std::string& songname) {
    _Send(MUSIC_SONG_PLAY, tw::AnalyticsParameter{"songname", songname});
}
void AnalyticsManager::Track_watch_video_reward() { _Send(WATCH_VIDEO_REWARD); }
void AnalyticsManager::Track_claim_gem_giftshop() { _Send(CLAIM_GEM_GIFTSHOP); }
void AnalyticsManager::Track_open_achievement() { _Send(OPEN_ACHIEVEMENT); }
void AnalyticsManager::Track_open_leaderboard() { _Send(OPEN_LEADERBOARD); }
void AnalyticsManager::Track_click_play_level() { _Send(CLICK_PLAY_LEVEL); }
void AnalyticsManager::Track_click_tryagain_level() { _Send(CLICK_TRYAGAIN_LEVEL); }
void AnalyticsManager::Track_click_tryagain_music() { _Send(CLICK_TRYAGAIN_MUSIC); }
void AnalyticsManager::Track_revive_play_level() { _Send(REVIVE_PLAY_LEVEL); }
void AnalyticsManager::Track_revive_play_music() { _Send(REVIVE_PLAY_MUSIC); }
void AnalyticsManager::Track_click_loseit_song() { _Send(CLICK_LOSEIT_SONG); }
void AnalyticsManager::Track_click_loseit_ball() { _Send(CLICK_LOSEIT_BALL); }
// The service sees the constant's text, not the method's name: this one arrives as
// "click_nothanks_rating", with an s. Renaming a method therefore leaves the reported event
// unchanged.
void AnalyticsManager::Track_click_nothank_rating() { _Send(CLICK_NOTHANKS_RATING); }
void AnalyticsManager::Track_notification_received() { _Send(NOTIFICATION_RECEIVED); }
void AnalyticsManager::Track_notification_dismissed() { _Send(NOTIFICATION_DISMISSED); }
void AnalyticsManager::Track_notification_opened() { _Send(NOTIFICATION_OPENED); }
