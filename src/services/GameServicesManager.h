#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/services/GameServices.h"
#include "playerdata/PrefKeys.h"

// The achievements reported to the platform's game services.
enum class AchievementNames : std::int32_t { Play100levels = 0, Unlock10balls = 1, Unlock20songs = 2, Get25stars = 3 };
// The leaderboards: the highest Arcade level passed.
enum class LeaderboardNames : std::int32_t { HighestLevel = 0 };

// The game's connection to the platform's game services: a silent sign-in at start,
// the highest-level leaderboard, the four achievements (each sent until the platform
// confirms it once, then never again), and the platform's screens for them. The
// platform identifiers are the settings "game_services_leaderboard_<name>" and
// "game_services_achievement_<name>", the member's name when not set.
class GameServicesManager : public Singleton<GameServicesManager> {
public:
    using Action = std::function<void()>;
    // What an achievement is called, what it asks, and how many of its things it takes
    // (levels, balls, songs, stars).
    struct Achievement {
        AchievementNames name;
        const char* title;
        const char* description;
        int goal;
    };
    static const std::vector<Achievement>& Achievements();
    static int Goal(AchievementNames name);
    static constexpr const char* key_achievement = PrefKeys::AchievementPrefix;

    // When set, successful submissions are logged.
    bool isDebug = false;

    void Login(Action onSuccess = {}, Action onFail = {});
    bool IsLoggedIn() const;
    void SubmitScoreLeaderboard(std::int64_t value, LeaderboardNames name);
    // A new best score of the Music song `songLevel`, to that song's board ("Song/<level>").
    void SubmitSongScore(int songLevel, std::int64_t score);
    void SubmitAchievement(AchievementNames name);
    // Reads a board for the Ranks dialog without waiting: the highest level's, or Music song
    // `songLevel`'s; nothing when there is no online board or it does not answer.
    static void ReadBoard(int songLevel, tw::GameServices::PageDone done);
    // The board of ReadBoard: "HighestLevel" for 0, else "Song/<level>".
    static std::string BoardId(int songLevel);
    // Open the platform's screens; signed out, they try to sign in first and explain a
    // failure in an alert (the player then presses the button again).
    void ShowAllLeaderboards();
    void ShowLeaderboard(LeaderboardNames name);
    void ShowAchievements();

    static std::string Name(AchievementNames name);
    static std::string Name(LeaderboardNames name);

protected:
    void Start() override;

private:
    // Signs in, then shows the failure alert with `message` if that fails.
    void LoginForScreen(const char* message);
    static std::string Id(AchievementNames name);
    static std::string Id(LeaderboardNames name);
};
