#pragma once
#include <optional>
#include <vector>

#include "platform/services/GameServices.h"

namespace tw {

// The game services of this build, kept on this machine: the player counts as
// signed in after a sign-in made while the network is reachable, for as long as it
// stays reachable; each leaderboard keeps its best score and each achievement its
// unlock in the preference store (keys "game_services.leaderboard.<id>" and
// "game_services.achievement.<id>"); the screens are GameServicesScreens.
class LocalGameServices final : public GameServices {
public:
    void DefineLeaderboard(const std::string& id, const std::string& title) override;
    void DefineAchievement(const std::string& id, const std::string& title, const std::string& description) override;

    void Authenticate(Done done) override;
    bool IsAuthenticated() const override;
    void ReportScore(const std::string& leaderboardId, std::int64_t score, Done done) override;
    void UnlockAchievement(const std::string& achievementId, UnlockDone done) override;
    // There is no board but this machine's: nothing, at once.
    void ReadLeaderboard(const std::string&, PageDone done) override {
        if (done) done(std::nullopt);
    }
    void ShowLeaderboardsUI() override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;
    void ShowAchievementsUI() override;

    static std::optional<std::int64_t> BestScore(const std::string& leaderboardId);
    static bool IsUnlocked(const std::string& achievementId);
    // Keep a score (when it beats the board's best) or an unlock on this machine, signed
    // in or not: the online services keep what the player made offline too.
    static void KeepScore(const std::string& leaderboardId, std::int64_t score);
    static void KeepUnlock(const std::string& achievementId);

private:
    struct Entry {
        std::string id, title, description;
    };
    // Refuses (logged) when nobody is signed in.
    bool CanShowScreen(const char* operation) const;
    void ShowLeaderboards(const std::vector<const Entry*>& boards) const;

    bool mSignedIn = false;
    std::vector<Entry> mLeaderboards;
    std::vector<Entry> mAchievements;
};

}  // namespace tw
