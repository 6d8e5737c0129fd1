/*
 * Plays short towers and checks what the controller reports about passes, deaths, the finish
 * floor, score and pause. Each test sets up its tower and settings first, then calls Play, and a
 * Touch sets the ball going. Pass hooks go in after Play and call the handler they find there, so
 * scoring goes on beneath them. StepUntil then advances the game until a condition holds or its
 * time limit runs out.
 */
#include <utility>
#include <vector>

#include "play/GameStatics.h"
#include "play_fixture.h"

namespace {
using Pass = std::pair<int, bool>;

class PlayBall : public PlayFixture {
protected:
    // Records every pass report of the level (the scene's scoring still runs).
    std::vector<Pass>& RecordPasses() {
        auto scene = Controller().onPassFloor;
        // The old handler is captured by value, since this assignment replaces it; an empty
        // std::function would throw when called, hence the check.
        Controller().onPassFloor = [this, scene](int combo, bool perfect) {
            mPasses.emplace_back(combo, perfect);
            if (scene) scene(combo, perfect);
        };
        return mPasses;
    }
    // Starts empty in each test, because GoogleTest builds a new fixture object for every one.
    std::vector<Pass> mPasses;
};
}  // namespace

// With F = 3 two gaps make combos 1 and 2, and the solid piece after them is smashed,
// white or red alike, with a perfect report.
class PlayBallSmash : public PlayBall, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlayBallSmash, TwoGapsThenASmash) {
    FixtureTowers({GetParam()});
    General("fall_destroy_from_floor", "3");
    Play();
    auto& passes = RecordPasses();
    bool speedUpAtTwo = false;
    Touch();
    ASSERT_TRUE(StepUntil(
        [&] {
            // Sampled at every poll while exactly two passes are recorded; after the loop the
            // third pass has already happened.
            if (passes.size() == 2 && Controller().IsFxSpeedUpShown()) speedUpAtTwo = true;
            return passes.size() >= 3;
        },
        10));
    EXPECT_EQ(passes[0], Pass(1, false));
    EXPECT_EQ(passes[1], Pass(2, false));
    EXPECT_EQ(passes[2], Pass(3, true));
    EXPECT_TRUE(speedUpAtTwo);
    EXPECT_NE(Controller().Ball()->State(), EBallState::Die);
}
// In the tower strings 0 is a gap, 2 a white piece and 3 a red one.
INSTANTIATE_TEST_SUITE_P(WhiteOrRed, PlayBallSmash, ::testing::Values("002", "003"));

TEST_F(PlayBall, ARedPieceKillsAndAfterAReviveOnlyAfterTheNextDrag) {
    FixtureTowers({"33"});
    Play();
    int deaths = 0;
    // Replaces the handler outright instead of chaining it, unlike the pass hooks.
    Controller().onDie = [&] { ++deaths; };
    Touch();
    ASSERT_TRUE(StepUntil([&] { return deaths == 1; }, 5));
    EXPECT_EQ(Controller().Ball()->State(), EBallState::Die);
    EXPECT_TRUE(GameStatics::Current().isAnimating);

    Controller().Revive();
    EXPECT_EQ(PlayReport::Revives(), 1);
    StepSeconds(3);
    EXPECT_EQ(deaths, 1) << "contacts are ignored until the player drags";
    EXPECT_NE(Controller().Ball()->State(), EBallState::Die);

    Touch();
    EXPECT_TRUE(StepUntil([&] { return deaths == 2; }, 3));
}

TEST_F(PlayBall, TheFinishFloorShattersOnAHighCombo) {
    FixtureTowers({"00"});
    General("fall_destroy_from_floor", "3");
    Play();
    std::string finishState;
    auto& passes = RecordPasses();
    // Wraps the recording hook, which itself wraps the scene's. The state is read after those have
    // run, and a later pass overwrites it.
    Controller().onPassFloor = [&, inner = Controller().onPassFloor](int combo, bool perfect) {
        inner(combo, perfect);
        for (const auto& f : Controller().Floors())
            if (f->index == 3) finishState = f->GetComponent<tw::Animator>()->currentStateName();
    };
    bool finished = false;
    auto won = Controller().onReachTheLastFloor;
    Controller().onReachTheLastFloor = [&] { finished = true; };
    Touch();
    ASSERT_TRUE(StepUntil([&] { return finished; }, 10));
    // Stops the test here if there are fewer passes, as passes[2] would read past the end.
    ASSERT_GE(passes.size(), 3u);
    EXPECT_EQ(passes[2], Pass(3, true));
    EXPECT_EQ(finishState, "Deactive 2");
}

TEST_F(PlayBall, ArcadeLevelFourScoresFourThenEight) {
    FixtureTowers({"22", "22", "22", "0022"});
    General("fall_destroy_from_floor", "3");
    Data().SetArcadePassedLevel(3);
    Play();
    ASSERT_EQ(Data().arcadeLevel, 4);
    std::vector<int> scores;
    Controller().onPassFloor = [&, inner = Controller().onPassFloor](int combo, bool perfect) {
        // The scene adds its points in here, so the score must be read afterwards.
        inner(combo, perfect);
        scores.push_back(Scene().Score());
    };
    Touch();
    ASSERT_TRUE(StepUntil([&] { return scores.size() >= 2; }, 10));
    EXPECT_EQ(scores[0], 4);
    // A running total: 4 for combo 1, then 8 for combo 2, makes 12.
    EXPECT_EQ(scores[1], 12);
}

TEST_F(PlayBall, PauseDoesNothingWhileTheBallIsDead) {
    FixtureTowers({"33"});
    Play();
    Touch();
    ASSERT_TRUE(StepUntil([&] { return Controller().Ball()->State() == EBallState::Die; }, 5));
    Controller().Pause();
    EXPECT_FALSE(Controller().IsPaused());
    EXPECT_FALSE(GameStatics::Current().isPause);
}
