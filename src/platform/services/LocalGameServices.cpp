/*
 * Keeps scores and achievements on this device, in Preferences, behind the interface of a game
 * service. Boards and achievements are defined first to give the screens their titles; reports and
 * unlocks then go through a sign-in check before KeepScore or KeepUnlock stores them. The screens
 * are filled from the definitions and the stored values together. Callbacks run before the call
 * returns, and an empty one is allowed.
 */
#include "platform/services/LocalGameServices.h"

#include <charconv>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/services/GameServicesScreens.h"

namespace tw {

namespace {
std::string LeaderboardKey(const std::string& id) { return "game_services.leaderboard." + id; }
std::string AchievementKey(const std::string& id) { return "game_services.achievement." + id; }
bool Reachable() { return Device::InternetReachability() != NetworkReachability::NotReachable; }

// Keeps ids unique: defining an id again replaces its entry in place, so the order on the screens
// does not change.
template <class TEntry>
void Define(std::vector<TEntry>& list, TEntry entry) {
    for (TEntry& existing : list)
        if (existing.id == entry.id) {
            existing = std::move(entry);
            return;
        }
    list.push_back(std::move(entry));
}
}  // namespace

void LocalGameServices::DefineLeaderboard(const std::string& id, const std::string& title) {
    Define(mLeaderboards, Entry{id, title, ""});
}

void LocalGameServices::DefineAchievement(const std::string& id, const std::string& title,
                                          const std::string& description) {
    Define(mAchievements, Entry{id, title, description});
}

void LocalGameServices::Authenticate(Done done) {
    mSignedIn = Reachable();
    if (done) done(mSignedIn);
}

// Sign-in holds only while there is a network. Losing it does not clear mSignedIn, so the player
// counts as signed in again once the connection is back.
bool LocalGameServices::IsAuthenticated() const { return mSignedIn && Reachable(); }

// Scores are stored as decimal text. The whole text must read as one 64-bit number: "120" gives
// 120, while "", "12x" or a number out of range gives nothing, as if no score had been kept.
std::optional<std::int64_t> LocalGameServices::BestScore(const std::string& leaderboardId) {
    const std::string text = Preferences::GetString(LeaderboardKey(leaderboardId));
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool LocalGameServices::IsUnlocked(const std::string& achievementId) {
    return Preferences::GetInt(AchievementKey(achievementId)) == 1;
}

// Success means the score was accepted, not that it is a new best; a lower one also answers true.
void LocalGameServices::ReportScore(const std::string& leaderboardId, std::int64_t score, Done done) {
    if (!IsAuthenticated()) {
        if (done) done(false);
        return;
    }
    KeepScore(leaderboardId, score);
    if (done) done(true);
}

// Stores without asking for a sign-in; that check is up to the caller. With a best of 500, scores
// of 480 and 500 change nothing and 510 replaces it. When no readable best exists, any score is
// stored, even a negative one.
void LocalGameServices::KeepScore(const std::string& leaderboardId, std::int64_t score) {
    const std::optional<std::int64_t> best = BestScore(leaderboardId);
    if (!best || score > *best) Preferences::SetString(LeaderboardKey(leaderboardId), std::to_string(score));
}

// Unlocking twice writes the same 1 again, so repeats do no harm. IsUnlocked takes exactly this
// value as unlocked.
void LocalGameServices::KeepUnlock(const std::string& achievementId) {
    Preferences::SetInt(AchievementKey(achievementId), 1);
}

void LocalGameServices::UnlockAchievement(const std::string& achievementId, UnlockDone done) {
    if (!IsAuthenticated()) {
        // IsAuthenticated fails for two reasons, and the error tells them apart: with a network
        // the sign-in is what is missing, without one the network is named, whether or not the
        // player had signed in.
        if (done) done(false, Reachable() ? kErrorSignInRequired : kErrorNetwork);
        return;
    }
    KeepUnlock(achievementId);
    if (done) done(true, 0);
}

bool LocalGameServices::CanShowScreen(const char* operation) const {
    if (IsAuthenticated()) return true;
    Log::Warning(std::string("[LocalGameServices] ") + operation + "(): nobody is signed in");
    return false;
}

// The entries are borrowed for this call only: titles and best scores are copied into rows before
// the screen gets them.
void LocalGameServices::ShowLeaderboards(const std::vector<const Entry*>& boards) const {
    std::vector<GameServicesScreens::LeaderboardRow> rows;
    for (const Entry* board : boards) rows.push_back({board->title, BestScore(board->id)});
    GameServicesScreens::ShowLeaderboards(rows);
}

void LocalGameServices::ShowLeaderboardsUI() {
    if (!CanShowScreen("ShowLeaderboardsUI")) return;
    std::vector<const Entry*> boards;
    for (const Entry& board : mLeaderboards) boards.push_back(&board);
    ShowLeaderboards(boards);
}

void LocalGameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
    if (!CanShowScreen("ShowLeaderboardUI")) return;
    for (const Entry& board : mLeaderboards)
        if (board.id == leaderboardId) return ShowLeaderboards({&board});
    // A board that was never defined is still shown, with its id as the title. The entry lives on
    // the stack, which is enough because ShowLeaderboards keeps no pointer to it.
    const Entry unnamed{leaderboardId, leaderboardId, ""};
    ShowLeaderboards({&unnamed});
}

void LocalGameServices::ShowAchievementsUI() {
    if (!CanShowScreen("ShowAchievementsUI")) return;
    std::vector<GameServicesScreens::AchievementRow> rows;
    for (const Entry& achievement : mAchievements)
        rows.push_back({achievement.title, achievement.description, IsUnlocked(achievement.id)});
    GameServicesScreens::ShowAchievements(rows);
}

}  // namespace tw
