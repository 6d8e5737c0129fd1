#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Singleton.h"
#include "platform/services/Analytics.h"

// The game's usage events, one method per event. An event goes to the analytics
// service at once while DeviceActions::IsInternetAvailable() is set and is dropped (never
// sent later) while it is not; the flag follows the network at every focus gain.
class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    static constexpr char PLAY_LEVEL[] = "play_level";
    static constexpr char MUSIC_SONG_PLAY[] = "music_song_play";
    static constexpr char WATCH_VIDEO_REWARD[] = "watch_video_reward";
    static constexpr char CLAIM_GEM_GIFTSHOP[] = "claim_gem_giftshop";
    static constexpr char OPEN_ACHIEVEMENT[] = "open_achievement";
    static constexpr char OPEN_LEADERBOARD[] = "open_leaderboard";
    static constexpr char NOTIFICATION_RECEIVED[] = "notification_received";
    static constexpr char NOTIFICATION_DISMISSED[] = "notification_dismissed";
    static constexpr char NOTIFICATION_OPENED[] = "notification_opened";
    static constexpr char CLICK_PLAY_LEVEL[] = "click_play_level";
    static constexpr char CLICK_TRYAGAIN_LEVEL[] = "click_tryagain_level";
    static constexpr char CLICK_TRYAGAIN_MUSIC[] = "click_tryagain_music";
    static constexpr char REVIVE_PLAY_LEVEL[] = "revive_play_level";
    static constexpr char REVIVE_PLAY_MUSIC[] = "revive_play_music";
    static constexpr char CLICK_LOSEIT_SONG[] = "click_loseit_song";
    static constexpr char CLICK_LOSEIT_BALL[] = "click_loseit_ball";
    static constexpr char CLICK_NOTHANKS_RATING[] = "click_nothanks_rating";

    // "level": the current Arcade level number, in every mode.
    void TrackPlayLevel(std::int32_t level);
    // "songname": the song's file name.
    void TrackMusicSongPlay(const std::string& songname);
    void TrackWatchVideoReward();
    void TrackClaimGemGiftshop();
    void TrackOpenAchievement();
    void TrackOpenLeaderboard();
    void TrackClickPlayLevel();
    void TrackClickTryagainLevel();
    void TrackClickTryagainMusic();
    void TrackRevivePlayLevel();
    void TrackRevivePlayMusic();
    void TrackClickLoseitSong();
    void TrackClickLoseitBall();
    void TrackClickNothankRating();
    void TrackNotificationReceived();
    void TrackNotificationDismissed();
    void TrackNotificationOpened();

protected:
    void OnApplicationFocus(bool focus) override;

private:
    static void Send(const char* name, const std::optional<tw::AnalyticsParameter>& parameter = {});
};
