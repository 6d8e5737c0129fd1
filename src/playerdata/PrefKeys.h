#pragma once
#include <string>
#include <string_view>

// Every key the game keeps in the preference store (one namespace for all of them),
// with the default its readers use when the key was never written.
namespace PrefKeys {

// Player values kept by the configuration tables' owner (DataManager).
inline constexpr char Gold[] = "Gold";                // scrambled; absent decodes to 0
inline constexpr char PassedLevel[] = "PassedLevel";  // scrambled; absent decodes to 0
inline constexpr char ChosenBall[] = "ball";          // absent: the ball table's "ball_default"
std::string BallOwned(int ballId);                    // "ball_" + id: 1 when owned; absent: 1 for the default ball
std::string MusicStars(int songLevel);                // "Musiclevel_" + level: 0 to 3 stars
inline constexpr int MusicStarsDefault = 0;
// The best scores: of an Arcade run (the score counts on through consecutive wins),
// and of each song in Music; absent: 0.
inline constexpr char BestScoreArcade[] = "best_score_arcade";
std::string BestScoreMusic(int songLevel);  // "best_score_music_" + level
inline constexpr int BestScoreDefault = 0;
inline constexpr char Color[] = "Color";  // the colour theme last drawn
inline constexpr int ColorDefault = -1;

// The tutorial: 0 until it has been shown once.
inline constexpr char FirstTime[] = "FirstTime";
inline constexpr int FirstTimeDefault = 0;

// The chosen language, -1 when none was chosen.
inline constexpr char ChosenLanguage[] = "MyLocalization";
inline constexpr int ChosenLanguageDefault = -1;

// "key_achievement_" + achievement name: true once the platform confirmed the unlock.
inline constexpr char AchievementPrefix[] = "key_achievement_";
std::string AchievementUnlocked(std::string_view achievementName);

// The signed-in social account; "" when absent.
inline constexpr char k_user_username[] = "k_user_username";
inline constexpr char k_user_email[] = "k_user_email";
inline constexpr char k_user_avatar_url[] = "k_user_avatar_url";
inline constexpr char k_user_unique_token[] = "k_user_unique_token";
inline constexpr char k_user_data_change[] = "k_user_data_change";  // bool
inline constexpr char k_user_login_sns[] = "k_user_login_sns";      // "FACEBOOK" or "GOOGLE"

// Beat play in Music levels (the ball lands on the beat); on unless the player turned it off.
inline constexpr char BeatPlay[] = "beat_play";
inline constexpr bool BeatPlayDefault = true;
// How late the player hears the music, in milliseconds; absent: the audio device's own delay.
inline constexpr char AudioLatencyMs[] = "audio_latency_ms";

// "ver_" + table name: the version of the downloaded copy of that table; "" when absent.
std::string TableVersion(std::string_view tableName);

// The last time TrustedClock trusted and the local clock's reading then: two numbers of
// seconds since 1970 (UTC), "trusted local".
inline constexpr char trusted_clock[] = "trusted_clock";

// Copies of remote-configuration values, written after each fetch.
inline constexpr char number_level_showads[] = "number_level_showads";
inline constexpr int number_level_showads_default = 3;
inline constexpr char number_music_showads[] = "number_music_showads";
inline constexpr int number_music_showads_default = 3;
inline constexpr char number_level_showrating[] = "number_level_showrating";
inline constexpr int number_level_showrating_default = 5;
inline constexpr char number_level_showmusicballpopup[] = "number_level_showmusicballpopup";
inline constexpr int number_level_showmusicballpopup_default = 5;
inline constexpr char home_show_reward[] = "home_show_reward";  // the home video button shows only at 1
inline constexpr int home_show_reward_default = 2;

}  // namespace PrefKeys
