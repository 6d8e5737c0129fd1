#pragma once
#include <utility>
#include <vector>

#include "platform/services/GameServices.h"

namespace tw {

// Game services for tests: sign-in and unlock outcomes are set by the test, and
// every request is recorded. Completions run at once.
class ScriptedGameServices final : public GameServices {
public:
    bool signedIn = false;
    bool signInSucceeds = true;
    bool unlockSucceeds = true;
    int unlockErrorCode = 0;

    int authentications = 0;
    std::vector<std::pair<std::string, std::int64_t>> scores;
    std::vector<std::string> unlocks;
    std::vector<std::string> screens;  // "leaderboards", "leaderboard:<id>", "achievements"
    std::vector<std::string> definedLeaderboards, definedAchievements;

    void DefineLeaderboard(const std::string& id, const std::string&) override { definedLeaderboards.push_back(id); }
    void DefineAchievement(const std::string& id, const std::string&, const std::string&) override {
        definedAchievements.push_back(id);
    }
    void Authenticate(Done done) override {
        ++authentications;
        signedIn = signedIn || signInSucceeds;
        if (done) done(signInSucceeds);
    }
    bool IsAuthenticated() const override { return signedIn; }
    void ReportScore(const std::string& id, std::int64_t score, Done done) override {
        scores.emplace_back(id, score);
        if (done) done(signedIn);
    }
    void UnlockAchievement(const std::string& id, UnlockDone done) override {
        unlocks.push_back(id);
        if (done) done(unlockSucceeds, unlockSucceeds ? 0 : unlockErrorCode);
    }
    // The page every board read is answered with (nothing: the board is offline).
    std::optional<LeaderboardPage> page;
    std::vector<std::string> boardsRead;
    void ReadLeaderboard(const std::string& id, PageDone done) override {
        boardsRead.push_back(id);
        if (done) done(page);
    }
    void ShowLeaderboardsUI() override { screens.push_back("leaderboards"); }
    void ShowLeaderboardUI(const std::string& id) override { screens.push_back("leaderboard:" + id); }
    void ShowAchievementsUI() override { screens.push_back("achievements"); }
};

}  // namespace tw
