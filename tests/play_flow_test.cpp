/*
 * Plays the game's main scene frame by frame in simulation and checks what a player would notice
 * over whole levels: the fill bar and stars, pooled pieces and effects, death, revive, result and
 * achievements. A test first replaces the tables it needs, then loads the scene with Play(), since
 * the tower is built from those tables. It then touches, steps until a state is reached or a time
 * limit passes, and reads the outcome from the controller, the scene, the saved data or
 * PlayReport. Tests that leave the scene in the middle of a death clear the shared tap lock
 * themselves.
 */
#include <set>

#include "app/AutoplayBot.h"
#include "foundation/PoolManager.h"
#include "platform/Engine.h"
#include "platform/World.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/services/ServiceBackends.h"
#include "platform/ui/RectTransform.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play/ProgressBarController.h"
#include "play_fixture.h"
#include "screens/PopupResultNormal.h"
#include "screens/PopupRevive.h"
#include "screens/Popups.h"
#include "services/GameServicesManager.h"

namespace {
class PlayFlow : public PlayFixture {
protected:
    float FillWidth() {
        return static_cast<tw::RectTransform*>(Scene().barProcess->imgProgress->transform())->sizeDelta().x;
    }
    // Runs the progress bar's fill to a standstill.
    float FillTo(int from, int max) {
        // Restart comes first so that a fill left by an earlier call does not count. The updates
        // are called directly, so no engine frame runs and the rest of the scene stands still
        // meanwhile.
        ProgressBarController& bar = *Scene().barProcess;
        bar.Restart();
        bar.Init(from, max);
        for (int i = 0; i < 200; ++i) bar.Update();
        return FillWidth();
    }
};
}  // namespace

// The fill moves in whole steps and so ends a little past its target: 60 for 59.2, and 21 for 20.
// The second, smaller width also shows that Restart takes the bar back, as the fill had already
// reached 60.
TEST_F(PlayFlow, TheFillGrowsInStepsUntilItReachesItsTarget) {
    Play();
    EXPECT_FLOAT_EQ(FillTo(1, 10), 60.0f) << "a target of 59.2";
    EXPECT_FLOAT_EQ(FillTo(0, 10), 21.0f) << "the least target, 20";
}

TEST_F(PlayFlow, StarsLightOnePerFrameInOrder) {
    Play();
    ProgressBarController& bar = *Scene().barProcess;
    bar.Restart();
    // Two of ten is too little for a star. The full value is then given three times, and each Init
    // lights one more star instead of all three at once.
    bar.Init(2, 10);
    EXPECT_EQ(bar.starGet, 0);
    for (int expected = 1; expected <= 3; ++expected) {
        bar.Init(10, 10);
        EXPECT_EQ(bar.starGet, expected);
        EXPECT_FALSE(bar.listStar[static_cast<std::size_t>(expected - 1)]->grayscale);
        // After the third star there is no next one to look at, and the index would run past those
        // checked here.
        if (expected < 3) {
            EXPECT_TRUE(bar.listStar[static_cast<std::size_t>(expected)]->grayscale);
        }
    }
}

TEST_F(PlayFlow, TheSongTitleIsEmptyForAChoiceOutsideTheSongList) {
    tw::GameObject* manager = tw::GameObject::Create("GameManager");
    manager->AddComponent<GameManager>();
    Play();
    const int songs = static_cast<int>(GameManager::Instance()->songList.size());
    ASSERT_GT(songs, 1);
    const std::string first = Data().GetMusicConfig(1).title;
    // Song numbers start at 1, so 0, -1 and one past the list are all outside it. The valid song
    // goes first: the title is then filled when -1 follows, and a title merely left standing would
    // fail.
    for (auto [level, title] : {std::pair{1, first}, std::pair{-1, std::string()}, std::pair{0, std::string()},
                                std::pair{songs + 1, std::string()}}) {
        Data().musicLevel = level;
        Scene().ReadyPlay();
        EXPECT_EQ(Scene().objName->text(), title) << "song " << level;
    }
}

TEST_F(PlayFlow, TheThemeIsRedrawnOnceEnoughLevelsHaveFinishedEvenPastTheCount) {
    Play();
    const int every = Data().NumLevel();
    // ReloadNext sets the count back to zero when it redraws, which is how the test sees it. The
    // case two past the limit tells "at least" from "exactly": with a limit of 5, a count of 4
    // stays above zero while 5 and 7 both return to it.
    for (auto [finished, redrawn] : {std::pair{every - 1, false}, std::pair{every, true}, std::pair{every + 2, true}}) {
        Controller().levelColor = finished;
        Scene().ReloadNext();
        EXPECT_EQ(Controller().levelColor == 0, redrawn) << finished << " levels finished";
    }
}

TEST_F(PlayFlow, APooledDiamondPieceShowsItsDiamondAgain) {
    FixtureTowers({"22"});
    Play();
    GameplayFloor& floor = *Controller().Floors()[1];
    tw::Material white, red;
    int diamonds = 18, boosts = 0;
    floor.SetData(EFloorType::Medium, white, red, white, red, diamonds, boosts, 10000);
    // Without this an empty list would let the loops below pass with nothing checked.
    ASSERT_FALSE(floor.ItemPieces().empty());
    for (const auto& item : floor.ItemPieces()) {
        item->name.clear();  // as a pick-up leaves it
        item->GetComponent<tw::Animator>()->Play("Hide");
    }
    StepSeconds(0.5f);
    // The second filling gets the same number of diamonds to lay as the first.
    diamonds = 18;
    floor.SetData(EFloorType::Medium, white, red, white, red, diamonds, boosts, 10000);
    ASSERT_FALSE(floor.ItemPieces().empty());
    for (const auto& item : floor.ItemPieces()) {
        EXPECT_EQ(item->name, "Diamond");
        EXPECT_TRUE(item->activeInHierarchy());
        EXPECT_EQ(item->GetComponent<tw::Animator>()->currentStateName(), "Show");
    }
}

// A hit splat handed back early (a new level) and handed out again must not be taken
// back by the first use's five-second give-back.
TEST_F(PlayFlow, AReusedHitEffectStaysForItsOwnFiveSeconds) {
    FixtureTowers({"22", "22"});
    Play();
    const std::string hitName = "Ball_" + std::to_string(Data().BallId()) + "_Hit";
    // The objects showing a hit splat of the ball in use, found by name because the effect's name
    // carries the ball's id.
    const auto shown = [&] {
        std::set<tw::GameObject*> out;
        for (auto* burst : tw::FindObjectsOfType<tw::ParticleSystem>())
            if (burst->gameObject()->name == hitName) out.insert(burst->gameObject());
        return out;
    };
    Touch();
    ASSERT_TRUE(StepUntil([&] { return !shown().empty(); }, 5));
    const float firstShown = tw::Time::time();
    StepSeconds(1.0f);
    // Taken just before the new level, so it holds the splats that are about to be handed back
    // ahead of their time.
    const std::set<tw::GameObject*> early = shown();
    Scene().ReloadNewgame();
    EXPECT_TRUE(shown().empty()) << "a new level hands every effect back";
    ASSERT_TRUE(StepUntil([&] { return !shown().empty(); }, 5));
    const float secondShown = tw::Time::time();
    tw::GameObject* second = *shown().begin();
    EXPECT_TRUE(early.contains(second)) << "the pool hands out a copy given back early";
    // Past every give-back of the early uses, within the new use's own five seconds.
    const float check = firstShown + 1.0f + 5.2f;
    // The early uses began within a second of the first splat, so their give-backs are all due by
    // 6.0 s after it, and the check is at 6.2 s. The new use must therefore have begun more than
    // 1.2 s after the first: with the first at 2.0 s, the check is at 8.2 s and the second has to
    // show after 3.2 s.
    ASSERT_LT(check, secondShown + 5.0f);
    StepSeconds(check - tw::Time::time());
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(PlayFlow, TheDeathStepsDoNothingOnceTheSceneIsGone) {
    FixtureTowers({"33"});
    Play();
    Touch();
    ASSERT_TRUE(StepUntil([&] { return Controller().Ball()->State() == EBallState::Die; }, 5));
    LoadScene("Elsewhere", [] {});
    // Long enough for steps delayed by the death to come due. Had one still run, the level would
    // be reported as lost instead of unfinished.
    StepSeconds(3);
    ASSERT_FALSE(PlayReport::Levels().empty());
    EXPECT_EQ(PlayReport::Levels().back().result, "unfinished");
    // The lock belongs to the game session and outlives the scene, so leaving the scene is not
    // relied on to release it.
    GameStatics::Current().isAnimating = false;
}

// A play field that goes hands its pieces and its effects back to the pools: the next
// visit builds its tower from them, and no effect is left showing in the pools' keeping.
TEST_F(PlayFlow, LeavingThePlayFieldHandsPiecesAndEffectsBackForTheNextVisit) {
    FixtureTowers({"33"});
    // One round of play, death and leaving; returns how many objects it had to create. An ASSERT
    // cannot be used inside because it returns without a value, hence the EXPECT and ADD_FAILURE.
    const auto visit = [&] {
        const std::uint64_t before = tw::World::Get().ObjectsCreated();
        Play();
        Touch();
        EXPECT_TRUE(StepUntil([&] { return Controller().Ball()->State() == EBallState::Die; }, 5));
        Step(2);  // the break effect shows
        LoadScene("Elsewhere", [] {});
        for (auto* burst : tw::FindObjectsOfType<tw::ParticleSystem>())
            ADD_FAILURE() << burst->gameObject()->name << " still shows after the play field went";
        return tw::World::Get().ObjectsCreated() - before;
    };
    const std::uint64_t first = visit();
    const std::uint64_t second = visit();
    EXPECT_LT(second, first) << "the second visit takes its pieces from the pools";
    // Equal counts, not just lower ones, show that no piece is lost from the pools on each visit.
    EXPECT_EQ(visit(), second) << "and so does every later one";
    GameStatics::Current().isAnimating = false;
}

// A death offers the revive first; declining it ends the level in the result dialog,
// and nothing plays on by itself.
TEST_F(PlayFlow, AnArcadeLossOffersTheReviveThenWaitsInTheResultDialog) {
    FixtureTowers({"33"});
    Play();
    Touch();
    // The dialog exists before its opening animation is over, so the wait also covers the tap
    // lock.
    ASSERT_TRUE(StepUntil([&] { return PopupRevive::Instance() && !GameStatics::Current().isAnimating; }, 6));
    EXPECT_EQ(PlayReport::Levels().back().result, "unfinished");
    StepSeconds(1.5f);  // the decline shows from "4"
    PopupRevive::Instance()->OnNothanks();
    ASSERT_TRUE(StepUntil([&] { return PopupResultNormal::Instance() && !GameStatics::Current().isAnimating; }, 3));
    // Time in which a level starting by itself would add a second entry to the report.
    StepSeconds(5);
    ASSERT_EQ(PlayReport::Levels().size(), 1u);
    EXPECT_EQ(PlayReport::Levels()[0].result, "lost");
    ASSERT_FALSE(Popups::Stacks().empty());
    EXPECT_EQ(Popups::Stacks().back().Get(), PopupResultNormal::Instance());
    EXPECT_EQ(Controller().Ball()->State(), EBallState::Die) << "the ball waits where it died";
}

TEST_F(PlayFlow, TheBotWinsASeededArcadeLevel) {
    Play();
    AutoplayBot bot;
    const float dt = 1.0f / 60.0f;
    const double end = tw::Time::timeAsDouble() + 90;
    // A loss ends the loop too, so a failing run is reported at once instead of after the full 90
    // seconds of game time.
    while (tw::Time::timeAsDouble() < end && PlayReport::Count("won") + PlayReport::Count("lost") == 0) {
        // The bot acts before the step, so its input is there for the frame that follows.
        bot.Drive(dt);
        tw::Engine::Step(dt);
    }
    ASSERT_FALSE(PlayReport::Levels().empty());
    EXPECT_EQ(PlayReport::Levels().front().result, "won");
    EXPECT_EQ(PlayReport::Levels().front().level, 1);
    EXPECT_EQ(Data().ArcadePassedLevel(), 1);
}

TEST_F(PlayFlow, WinningArcadeLevelOneHundredSubmitsItsAchievement) {
    // Each level is a single floor of gaps, won by falling through. There is one more than a
    // hundred, so level 100 still has a next level to go on to.
    FixtureTowers(std::vector<std::string>(101, "0"));
    auto& games = tw::ServiceBackends::InstallGames(std::make_unique<tw::ScriptedGameServices>());
    games.signedIn = true;
    // The level played is the one after the last passed: 98 leads to level 99, which unlocks
    // nothing, and 99 leads to level 100, which unlocks one achievement.
    for (auto [passed, submitted] : {std::pair{98, 0u}, std::pair{99, 1u}}) {
        Data().SetArcadePassedLevel(passed);
        Play();
        tw::GameObject::Create("GameServicesManager")->AddComponent<GameServicesManager>();
        // Counted after the services have been set up, so only what the win submits is measured.
        const std::size_t before = games.unlocks.size();
        Touch();
        ASSERT_TRUE(StepUntil([&] { return PlayReport::Count("won") > 0; }, 10));
        EXPECT_EQ(Data().ArcadePassedLevel(), passed + 1);
        EXPECT_EQ(games.unlocks.size() - before, submitted) << "level " << passed + 1;
        // Otherwise the win of the first round would end the wait of the second before its level
        // is played.
        PlayReport::Reset();
    }
}
