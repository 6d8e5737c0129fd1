// The ball's height without a scene: speeds from the tuning, the top of a jump, the
// landing near the base and the sinking of the base.
#include <string>

#include <gtest/gtest.h>

#include "play/BallMotion.h"

namespace {
// Round numbers that let each speed be worked out by hand: the starting speed plus the
// acceleration times the age of the move, held between 1 and 30. The negative acceleration slows a
// jump, the positive one makes a fall faster.
BallMotion Motion() {
    BallMotion motion;
    motion.tuning.jumpHeight = 4;
    motion.tuning.jumpSpeed = 10;
    motion.tuning.jumpAcceleration = -20;
    motion.tuning.fallSpeed = 5;
    motion.tuning.fallAcceleration = 10;
    motion.tuning.boostSpeed = 20;
    motion.tuning.boostAcceleration = 0;
    motion.tuning.minSpeed = 1;
    motion.tuning.maxSpeed = 30;
    return motion;
}

struct Case {
    std::string name;
    EBallState state;
    float now;  // seconds since the move began
    // Height of the ball above the base before the step.
    float bounce;
    bool canLand, stretched;
    // Given as the new bounce, the distance the base sinks and the outcome.
    BallMotion::Step expected;
};
}  // namespace

TEST(BallMotion, StepsEachMoveFromItsSpeedAndItsLimits) {
    using O = BallMotion::Outcome;
    const float h = 0.1f;
    // A new jump covers 10 * 0.1 = 1 in a step: 2.5 becomes 3.5, but 3.2 would pass the height of
    // 4, so the ball stays at 3.2 and Apex is reported. A downward step uses up the bounce first
    // and passes the rest to the base: a boost covers 20 * 0.1 = 2, so from 0.5 it sinks the base
    // by 1.5.
    const Case cases[] = {
        // 10 - 20 * 0.2 = 6 units a second.
        {"jump rises at its speed", EBallState::Jumping, 0.2f, 1.0f, false, false, {1.0f + 6 * h, 0, O::Moved}},
        // 10 - 20 * 2 would be negative: the minimum speed of 1 holds.
        {"jump keeps the minimum speed", EBallState::Jumping, 2.0f, 1.0f, false, false, {1.0f + 1 * h, 0, O::Moved}},
        {"jump stretches near the top", EBallState::Jumping, 0, 2.5f, false, false, {3.5f, 0, O::Stretch}},
        {"a jump stretches once", EBallState::Jumping, 0, 2.5f, false, true, {3.5f, 0, O::Moved}},
        {"jump reaches its height", EBallState::Jumping, 0, 3.2f, false, false, {3.2f, 0, O::Apex}},
        // 5 + 10 * 0.5 = 10 units a second.
        {"fall comes down", EBallState::Falling, 0.5f, 3.0f, true, false, {3.0f - 10 * h, 0, O::Moved}},
        {"fall lands on a floor that bounces", EBallState::Falling, 0.5f, 0.5f, true, false, {0.5f, 0, O::Landed}},
        {"fall onto a floor that does not bounce sinks the rest",
         EBallState::Falling,
         0.5f,
         0.5f,
         false,
         false,
         {0, 1.0f - 0.5f, O::Moved}},
        // 5 + 10 * 10 = 105, held at the maximum of 30.
        {"fall at the base sinks it at most at the maximum",
         EBallState::Falling,
         10,
         0,
         true,
         false,
         {0, 30 * h, O::Moved}},
        {"boost takes the bounce first", EBallState::Boosting, 0, 0.5f, false, false, {0, 2.0f - 0.5f, O::Moved}},
        {"boost within the bounce sinks nothing", EBallState::Boosting, 0, 3.0f, false, false, {1.0f, 0, O::Moved}},
        {"a dead ball stays put", EBallState::Die, 0, 2.0f, true, false, {2.0f, 0, O::Moved}},
    };
    for (const Case& c : cases) {
        // The start times are left as constructed, and the cases count on now being the age of the
        // move.
        const BallMotion motion = Motion();
        const BallMotion::Step step = motion.Advance(c.state, c.now, h, c.bounce, c.canLand, c.stretched);
        EXPECT_FLOAT_EQ(step.bounce, c.expected.bounce) << c.name;
        EXPECT_FLOAT_EQ(step.sink, c.expected.sink) << c.name;
        EXPECT_EQ(step.outcome, c.expected.outcome) << c.name;
    }
}

TEST(BallMotion, EachMoveCountsFromItsOwnStart) {
    BallMotion motion = Motion();
    motion.jumpStartTime = 1.0f;
    motion.fallStartTime = 2.0f;
    // At time 2.2: the jump is 1.2 s old (10 - 24 < 1: the minimum), the fall 0.2 s (5 + 2 = 7).
    EXPECT_FLOAT_EQ(motion.Advance(EBallState::Jumping, 2.2f, 1.0f, 0, false, false).bounce, 1.0f);
    // The step lasts one whole second, so distance equals speed. With no bounce left to use up,
    // all 7 units go to the base.
    EXPECT_FLOAT_EQ(motion.Advance(EBallState::Falling, 2.2f, 1.0f, 0, false, false).sink, 7.0f);
}

TEST(BallMotion, AJumpFromTheBaseComesBackDownAndLands) {
    BallMotion motion = Motion();
    float bounce = 0, now = 0;
    const float h = 0.02f;
    EBallState state = EBallState::Jumping;
    int steps = 0;
    bool reachedTop = false;
    for (; steps < 1000; ++steps, now += h) {
        // The stretch is passed as already done, so it is not reported again on the way up.
        const BallMotion::Step step = motion.Advance(state, now, h, bounce, true, true);
        if (step.outcome == BallMotion::Outcome::Landed) break;
        if (step.outcome == BallMotion::Outcome::Apex) {
            reachedTop = true;
            state = EBallState::Falling;
            motion.fallStartTime = now;
            // The step at the top moves nothing, but the loop still advances the time, so the fall
            // is one step old when it is first asked to move.
            continue;
        }
        EXPECT_EQ(step.sink, 0) << "the base stays while the ball is in the air";
        bounce = step.bounce;
    }
    EXPECT_TRUE(reachedTop);
    EXPECT_LT(steps, 1000) << "the ball never landed";
    // The loop stops before taking over the landing step's bounce, so this is the height from
    // which the ball touched down.
    EXPECT_GT(bounce, 0);
    EXPECT_LT(bounce, motion.tuning.jumpHeight);
}
