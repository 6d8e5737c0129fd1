/*
 * Checks the game services manager against two backends: a scripted one that records sign-ins,
 * unlocks, scores and screens, and the built-in local one, which stores results and shows them as
 * panels. The manager passes on scores and achievements while the player is signed in, and it
 * notes a confirmed achievement in the preference store so that it is not sent twice. Asking for a
 * screen while signed out tries a sign-in first and raises an alert if that fails. A scripted
 * backend has to be installed before the manager's first frame, because that frame runs the silent
 * sign-in.
 */
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/services/ServiceBackends.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"
#include "services/GameServicesManager.h"
#include "support/GameUiFixture.h"
#include "support/LogCapture.h"

using namespace tw;

namespace {
class GameServicesTest : public GameUiFixture {
protected:
    // The manager, started: its silent sign-in has run.
    GameServicesManager* StartManager() {
        GameServicesManager* manager = GameObject::Create("GameServicesManager")->AddComponent<GameServicesManager>();
        Step();
        return manager;
    }
    // Installs a new backend with empty records, which the service backends then own. A test that
    // calls this again reads later results from the new reference, not the earlier one.
    ScriptedGameServices& Scripted() { return ServiceBackends::InstallGames(std::make_unique<ScriptedGameServices>()); }
    static std::string Label(const std::string& root, const std::string& path) {
        const Text* text = FindText(root, path);
        // The marker tells a missing label apart from one that is present but empty.
        return text ? text->text() : "(none)";
    }
    void PressButton(const std::string& root, const std::string& path) {
        const Transform* button = GameObject::Find(root)->transform()->Find(path);
        // Taps the middle of the button on screen, so the press goes through input handling
        // instead of calling the click handler directly. The cast relies on the path naming a UI
        // element.
        Tap(CenterOf(static_cast<const RectTransform*>(button)));
    }
};
}  // namespace

TEST_F(GameServicesTest, StartSignsInSilentlyAndNamesTheEntries) {
    ScriptedGameServices& games = Scripted();
    // Must be set before StartManager, since the sign-in attempt happens in there.
    games.signInSucceeds = false;
    StartManager();
    EXPECT_EQ(games.authentications, 1);
    EXPECT_EQ(GameObject::Find("Alert"), nullptr);  // a failed silent sign-in shows nothing
    EXPECT_EQ(games.definedLeaderboards, std::vector<std::string>{"HighestLevel"});
    EXPECT_EQ(games.definedAchievements,
              (std::vector<std::string>{"Play100levels", "Unlock10balls", "Unlock20songs", "Get25stars"}));
}

TEST_F(GameServicesTest, AnAchievementConfirmedOnceIsNeverSentAgain) {
    ScriptedGameServices& games = Scripted();
    GameServicesManager* center = StartManager();
    center->SubmitAchievement(AchievementNames::Get25stars);
    center->SubmitAchievement(AchievementNames::Get25stars);
    // Two submissions, one unlock: the second is stopped by the preference checked on the next
    // line.
    EXPECT_EQ(games.unlocks, std::vector<std::string>{"Get25stars"});
    EXPECT_TRUE(DataHelper::GetBool(PrefKeys::AchievementUnlocked("Get25stars")));

    // Another account, another run: the preference store remembers.
    ScriptedGameServices& later = Scripted();
    // The manager's start has already passed, so no silent sign-in runs against this new backend
    // and the flag is set by hand.
    later.signedIn = true;
    center->SubmitAchievement(AchievementNames::Get25stars);
    center->SubmitAchievement(AchievementNames::Unlock20songs);
    // Get25stars is held back although this backend has no record of it. Unlock20songs does
    // arrive, which shows that submissions reach the new backend at all.
    EXPECT_EQ(later.unlocks, std::vector<std::string>{"Unlock20songs"});
}

TEST_F(GameServicesTest, UnsentOrRefusedAchievementsAreTriedAgainLater) {
    ScriptedGameServices& games = Scripted();
    games.signInSucceeds = false;
    GameServicesManager* center = StartManager();
    center->SubmitAchievement(AchievementNames::Play100levels);
    EXPECT_TRUE(games.unlocks.empty());  // signed out: nothing is queued

    games.signedIn = true;
    games.unlockSucceeds = false;
    games.unlockErrorCode = 7;
    {
        // The capture is limited to this block, so it sees the log of the refused submission and
        // nothing later.
        LogCapture log;
        center->SubmitAchievement(AchievementNames::Play100levels);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("error 7"), std::string::npos);
    }
    // A refusal must not be stored as confirmed, or the achievement would be lost for good.
    EXPECT_FALSE(DataHelper::GetBool(PrefKeys::AchievementUnlocked("Play100levels")));
    games.unlockSucceeds = true;
    center->SubmitAchievement(AchievementNames::Play100levels);
    center->SubmitAchievement(AchievementNames::Play100levels);
    // Three submissions were made while signed in. The refused one and the accepted one are
    // recorded, and the third is held back because the second was confirmed.
    EXPECT_EQ(games.unlocks, (std::vector<std::string>{"Play100levels", "Play100levels"}));
}

TEST_F(GameServicesTest, ScoresGoOnlyWhileSignedIn) {
    ScriptedGameServices& games = Scripted();
    games.signInSucceeds = false;
    GameServicesManager* center = StartManager();
    center->SubmitScoreLeaderboard(99, LeaderboardNames::HighestLevel);
    games.signedIn = true;
    center->SubmitScoreLeaderboard(100, LeaderboardNames::HighestLevel);
    // The 99 submitted while signed out is dropped, not sent later along with the 100.
    EXPECT_EQ(games.scores, (std::vector<std::pair<std::string, std::int64_t>>{{"HighestLevel", 100}}));
}

TEST_F(GameServicesTest, ScreensSignInFirstAndExplainAFailure) {
    struct Case {
        const char* name;
        bool signedIn, signInSucceeds, offline;
        // A pointer to the method lets one loop run the same checks for both screens.
        void (GameServicesManager::*open)();
        std::string screen, title, message;
    };
    const Case cases[] = {
        {"signed in", true, true, false, &GameServicesManager::ShowAllLeaderboards, "leaderboards", "", ""},
        {"signed in", true, true, false, &GameServicesManager::ShowAchievements, "achievements", "", ""},
        {"signs in now", false, true, false, &GameServicesManager::ShowAllLeaderboards, "", "", ""},
        {"offline", false, false, true, &GameServicesManager::ShowAllLeaderboards, "", "No Internet",
         "Please make sure to have Internet Connection"},
        {"refused", false, false, false, &GameServicesManager::ShowAllLeaderboards, "", "Something Wrong",
         "Cannot open leaderboards, please try again!"},
        {"refused", false, false, false, &GameServicesManager::ShowAchievements, "", "Something Wrong",
         "Cannot open achievements, please try again!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new backend for each case keeps the screens recorded by one case out of the next.
        ScriptedGameServices& games = Scripted();
        games.signedIn = c.signedIn;
        games.signInSucceeds = c.signInSucceeds;
        Device::SetOffline(c.offline);
        // No frame runs between here and the call that opens the screen, so the silent sign-in has
        // not yet changed the case's signed-in state.
        GameServicesManager* center = GameObject::Create("GameServicesManager")->AddComponent<GameServicesManager>();
        (center->*c.open)();
        // The alert checked below must stay readable and closable after the manager that raised it
        // is destroyed.
        Destroy(center->gameObject());
        // A sign-in that succeeds during the call does not open the screen by itself: the "signs
        // in now" case expects neither a screen nor an alert.
        EXPECT_EQ(games.screens, c.screen.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.screen});
        if (c.title.empty()) {
            EXPECT_EQ(GameObject::Find("Alert"), nullptr);
            continue;
        }
        Step();
        EXPECT_EQ(Label("Alert", "Panel/Title"), c.title);
        EXPECT_EQ(Label("Alert", "Panel/Message"), c.message);
        EXPECT_EQ(Label("Alert", "Panel/Button/Label"), "OKAY");
        // Closing the alert is both a check and a cleanup, as later cases look for an alert by the
        // same name.
        PressButton("Alert", "Panel/Button");
        EXPECT_EQ(GameObject::Find("Alert"), nullptr);
    }
}

TEST_F(GameServicesTest, TheLocalServicesKeepBestScoresAndUnlocksAndShowThem) {
    GameServicesManager* center = StartManager();  // the built-in local services
    ASSERT_TRUE(center->IsLoggedIn());
    center->SubmitScoreLeaderboard(12, LeaderboardNames::HighestLevel);
    // Lower than the 12 before it, so the best score must stay at 12.
    center->SubmitScoreLeaderboard(7, LeaderboardNames::HighestLevel);
    center->SubmitAchievement(AchievementNames::Unlock10balls);
    EXPECT_EQ(LocalGameServices::BestScore("HighestLevel"), 12);
    EXPECT_TRUE(LocalGameServices::IsUnlocked("Unlock10balls"));
    EXPECT_FALSE(LocalGameServices::IsUnlocked("Get25stars"));

    center->ShowAllLeaderboards();
    Step();
    EXPECT_EQ(Label("Leaderboards", "Panel/Leaderboard/Title"), "Highest Level");
    EXPECT_EQ(Label("Leaderboards", "Panel/Leaderboard/Best"), "1.  You  12");
    PressButton("Leaderboards", "Panel/Close");
    EXPECT_EQ(GameObject::Find("Leaderboards"), nullptr);

    center->ShowAchievements();
    Step();
    const Transform* panel = GameObject::Find("Achievements")->transform()->Find("Panel");
    std::vector<std::string> descriptions;
    for (const Transform* row : panel->children())
        if (row->gameObject()->name == "Achievement")
            descriptions.push_back(row->Find("Description")->gameObject()->GetComponent<Text>()->text());
    EXPECT_EQ(descriptions, (std::vector<std::string>{"Reach Arcade level 100", "Own 10 balls  (unlocked)",
                                                      "Unlock 20 songs", "Collect 25 stars in Music mode"}));
    PressButton("Achievements", "Panel/Close");
    EXPECT_EQ(GameObject::Find("Achievements"), nullptr);

    // Offline the player is signed out; the store keeps what it had.
    Device::SetOffline(true);
    EXPECT_FALSE(center->IsLoggedIn());
    // 50 would beat the stored 12 if it got through, so an unchanged best score proves that it was
    // not passed on.
    center->SubmitScoreLeaderboard(50, LeaderboardNames::HighestLevel);
    EXPECT_EQ(LocalGameServices::BestScore("HighestLevel"), 12);
}
