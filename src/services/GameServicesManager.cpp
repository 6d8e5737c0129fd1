/*
 * Connects game progress to the platform's game services. Start registers the leaderboard and the
 * achievements, then signs in; while signed out, submissions are dropped and the screen openers
 * start a sign-in instead. Achievement names serve twice, as default platform identifiers and as
 * part of the preference key that records a confirmed unlock, so renaming one affects both.
 * Submission replies may arrive after this component is gone, so their callbacks hold a reference
 * and test it before use.
 */
#include "services/GameServicesManager.h"

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/services/GameServices.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/ServiceBackends.h"
#include "platform/services/ServiceSettings.h"
#include "playerdata/DataHelper.h"

namespace {
constexpr char kOkay[] = "OKAY";
constexpr char kNoInternetTitle[] = "No Internet";
constexpr char kNoInternetMessage[] = "Please make sure to have Internet Connection";
constexpr char kFailureTitle[] = "Something Wrong";
constexpr char kLeaderboardsMessage[] = "Cannot open leaderboards, please try again!";
constexpr char kAchievementsMessage[] = "Cannot open achievements, please try again!";

constexpr char kHighestLevelTitle[] = "Highest Level";

tw::GameServices& Games() { return tw::ServiceBackends::Games(); }
}  // namespace

const std::vector<GameServicesManager::Achievement>& GameServicesManager::Achievements() {
    // Built on first use and kept for the rest of the run, so the returned reference stays valid.
    // Start registers these entries and Goal reads their last number.
    static const std::vector<Achievement> achievements = {
        {AchievementNames::Play100levels, "Centurion", "Reach Arcade level 100", 100},
        {AchievementNames::Unlock10balls, "Collector", "Own 10 balls", 10},
        {AchievementNames::Unlock20songs, "Music Lover", "Unlock 20 songs", 20},
        {AchievementNames::Get25stars, "Star Player", "Collect 25 stars in Music mode", 25},
    };
    return achievements;
}

int GameServicesManager::Goal(AchievementNames name) {
    for (const Achievement& achievement : Achievements())
        if (achievement.name == name) return achievement.goal;
    // A value that is not in the table has no goal.
    return 0;
}

std::string GameServicesManager::Name(AchievementNames name) {
    switch (name) {
    case AchievementNames::Play100levels: return "Play100levels";
    case AchievementNames::Unlock10balls: return "Unlock10balls";
    case AchievementNames::Unlock20songs: return "Unlock20songs";
    case AchievementNames::Get25stars: return "Get25stars";
    }
    // Reached only by a value outside the enum's members: one cast from 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(name));
}

std::string GameServicesManager::Name(LeaderboardNames name) {
    return name == LeaderboardNames::HighestLevel ? "HighestLevel" : std::to_string(static_cast<std::int32_t>(name));
}

std::string GameServicesManager::Id(AchievementNames name) {
    // The second argument is the fallback: without the setting
    // "game_services_achievement_Get25stars" the identifier is "Get25stars".
    return tw::ServiceSettings::Get("game_services_achievement_" + Name(name), Name(name));
}

std::string GameServicesManager::Id(LeaderboardNames name) {
    return tw::ServiceSettings::Get("game_services_leaderboard_" + Name(name), Name(name));
}

void GameServicesManager::Start() {
    if (Instance() != this || IsBeingDestroyed()) return;  // a second copy on its way out
    // Definitions go before Login, since a successful sign-in opens the way for reports that use
    // these identifiers.
    Games().DefineLeaderboard(Id(LeaderboardNames::HighestLevel), kHighestLevelTitle);
    for (const Achievement& text : Achievements())
        Games().DefineAchievement(Id(text.name), text.title, text.description);
    Login();
}

void GameServicesManager::Login(Action onSuccess, Action onFail) {
    Games().Authenticate([onSuccess = std::move(onSuccess), onFail = std::move(onFail)](bool success) {
        // One of the two is chosen and an empty one is skipped; Start passes neither, so its
        // sign-in ends silently either way.
        const Action& next = success ? onSuccess : onFail;
        if (next) next();
    });
}

bool GameServicesManager::IsLoggedIn() const { return Games().IsAuthenticated(); }

void GameServicesManager::SubmitScoreLeaderboard(std::int64_t value, LeaderboardNames name) {
    // A score offered while signed out is not queued; the caller has to submit it again after a
    // sign-in.
    if (!IsLoggedIn()) return;
    Games().ReportScore(
        Id(name), value, [self = tw::Ref<GameServicesManager>(this), value, board = Name(name)](bool ok) {
            if (ok && self && self->isDebug)
                tw::Log::Info("[GameServicesManager] SubmitScoreLeaderboard(): " + std::to_string(value) + " to " +
                              board);
        });
}

void GameServicesManager::SubmitSongScore(int songLevel, std::int64_t score) {
    if (!IsLoggedIn()) return;
    // The empty callback means the outcome of a song score is not reported back.
    Games().ReportScore(BoardId(songLevel), score, {});
}

std::string GameServicesManager::BoardId(int songLevel) {
    // Level 12 gives "Song/12"; zero and negative levels share the highest-level board, whose
    // identifier can come from the settings.
    return songLevel > 0 ? "Song/" + std::to_string(songLevel) : Id(LeaderboardNames::HighestLevel);
}

void GameServicesManager::ReadBoard(int songLevel, tw::GameServices::PageDone done) {
    Games().ReadLeaderboard(BoardId(songLevel), std::move(done));
}

void GameServicesManager::SubmitAchievement(AchievementNames name) {
    // The key is built from the name and not from the configurable identifier, so a changed
    // setting does not lose the record of confirmed achievements.
    const std::string key = PrefKeys::AchievementUnlocked(Name(name));
    if (DataHelper::GetBool(key)) return;
    // Nothing is saved on this exit, so a later call for the same achievement tries again.
    if (!IsLoggedIn()) return;
    Games().UnlockAchievement(
        Id(name), [self = tw::Ref<GameServicesManager>(this), key, achievement = Name(name)](bool ok, int errorCode) {
            if (!ok) {
                tw::Log::Error("[GameServicesManager] SubmitAchievement(): " + achievement + " refused, error " +
                               std::to_string(errorCode));
                // Leaving before the flag is written keeps a refused achievement eligible for the
                // next call.
                return;
            }
            if (self && self->isDebug)
                tw::Log::Info("[GameServicesManager] SubmitAchievement(): " + achievement + " unlocked");
            // This stands outside the test of `self`, so a confirmation is recorded even when the
            // component was destroyed before the reply came.
            DataHelper::SetBool(key, true);
        });
}

void GameServicesManager::ShowAllLeaderboards() {
    if (IsLoggedIn()) return Games().ShowLeaderboardsUI();
    LoginForScreen(kLeaderboardsMessage);
}

void GameServicesManager::ShowLeaderboard(LeaderboardNames name) {
    if (IsLoggedIn()) return Games().ShowLeaderboardUI(Id(name));
    LoginForScreen(kLeaderboardsMessage);
}

void GameServicesManager::ShowAchievements() {
    if (IsLoggedIn()) return Games().ShowAchievementsUI();
    LoginForScreen(kAchievementsMessage);
}

void GameServicesManager::LoginForScreen(const char* message) {
    // Only the pointer is captured, so `message` must outlive the sign-in; the callers pass
    // constants with static lifetime.
    Login({}, [message] {
        // The network is checked once the sign-in has failed, so the alert reflects its state at
        // that moment.
        if (tw::Device::InternetReachability() == tw::NetworkReachability::NotReachable)
            tw::NativeAlert::Show(kNoInternetTitle, kNoInternetMessage, kOkay);
        else
            tw::NativeAlert::Show(kFailureTitle, message, kOkay);
    });
}
