#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/LeaderboardPage.h"

namespace tw {

// The platform's game services: a signed-in player, leaderboards and achievements
// (referred to by their identifiers), and the platform's own screens for them.
// Completions run on the main thread.
class GameServices {
public:
    using Done = std::function<void(bool success)>;
    using UnlockDone = std::function<void(bool success, int errorCode)>;
    // A board as the service has it, or nothing: no online board, or it did not answer.
    using PageDone = std::function<void(std::optional<LeaderboardPage> page)>;
    // Error codes of a refused unlock.
    static constexpr int kErrorSignInRequired = 4;
    static constexpr int kErrorNetwork = 7;

    virtual ~GameServices() = default;

    // What the platform's screens call a leaderboard or an achievement.
    virtual void DefineLeaderboard(const std::string& id, const std::string& title) = 0;
    virtual void DefineAchievement(const std::string& id, const std::string& title, const std::string& description) = 0;

    virtual void Authenticate(Done done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void ReportScore(const std::string& leaderboardId, std::int64_t score, Done done) = 0;
    virtual void UnlockAchievement(const std::string& achievementId, UnlockDone done) = 0;
    // Reads the board `leaderboardId` without waiting: `done` is told on a later frame,
    // or at once when there is no online board.
    virtual void ReadLeaderboard(const std::string& leaderboardId, PageDone done) = 0;
    virtual void ShowLeaderboardsUI() = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
    virtual void ShowAchievementsUI() = 0;
};

}  // namespace tw
