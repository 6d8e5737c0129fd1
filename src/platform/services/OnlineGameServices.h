#pragma once
#include <filesystem>
#include <memory>

#include "platform/Object.h"
#include "platform/services/GameServiceOutbox.h"
#include "platform/services/GameServices.h"
#include "platform/services/LocalGameServices.h"

namespace tw {

class CloudServices;
class GameObject;

// The game services of a game with a content address: scores and achievements go to the
// content server's game service through the cloud (signed in; a refused token signs in
// again). Every write is queued first in a GameServiceOutbox in the data folder and sent
// in order while the service answers; one that does not answer is sent again, with its
// submission id, every kRetrySeconds, so nothing is lost or counted twice. While the cloud
// cannot be reached (the game runs offline) nothing is asked of it: writes are only queued,
// and go once it can be, and a sign-in asked offline is made then. The player's own bests
// and unlocks are kept on this machine too (LocalGameServices), offline ones as well, and
// its screens show them.
class OnlineGameServices final : public GameServices {
public:
    static constexpr double kRetrySeconds = 30.0;

    OnlineGameServices(CloudServices& cloud, const std::filesystem::path& outboxFile);
    ~OnlineGameServices() override;
    OnlineGameServices(const OnlineGameServices&) = delete;
    OnlineGameServices& operator=(const OnlineGameServices&) = delete;

    void DefineLeaderboard(const std::string& id, const std::string& title) override;
    void DefineAchievement(const std::string& id, const std::string& title, const std::string& description) override;
    // Signs in to the cloud (offline: fails at once, asking nothing, and signs in once the
    // cloud can be reached); writes are queued whatever the answer.
    void Authenticate(Done done) override;
    // Always: a write is kept until the service takes it.
    bool IsAuthenticated() const override { return true; }
    // `leaderboardId` is the board's route: "HighestLevel", or "Song/<level>".
    void ReportScore(const std::string& leaderboardId, std::int64_t score, Done done) override;
    void UnlockAchievement(const std::string& achievementId, UnlockDone done) override;
    // Reads the board's first entries, then the player's place ("<board>/me"; a player
    // not on it has none); nothing when the first read is not answered.
    void ReadLeaderboard(const std::string& leaderboardId, PageDone done) override;
    void ShowLeaderboardsUI() override { mLocal.ShowLeaderboardsUI(); }
    void ShowLeaderboardUI(const std::string& leaderboardId) override { mLocal.ShowLeaderboardUI(leaderboardId); }
    void ShowAchievementsUI() override { mLocal.ShowAchievementsUI(); }

    std::size_t Waiting() const { return mOutbox.Size(); }
    bool Sending() const { return mSending; }

private:
    void SignIn(Done done);
    // While the cloud can be reached: signs in if a sign-in waits for it, and sends the
    // oldest waiting write, unless one is on its way or the last try failed less than
    // kRetrySeconds ago.
    void Flush();
    void Finish(long status, const std::string& error);

    CloudServices& mCloud;
    LocalGameServices mLocal;
    GameServiceOutbox mOutbox;
    std::string mPlayerId;  // from the last sign-in
    bool mSignInWhenOnline = false;
    bool mSending = false;
    double mNextTry = 0.0;
    Ref<GameObject> mPump;
    std::shared_ptr<OnlineGameServices*> mSelf = std::make_shared<OnlineGameServices*>(this);  // answers check it
};

}  // namespace tw
