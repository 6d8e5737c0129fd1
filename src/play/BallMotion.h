#pragma once
#include "config/BallTuning.h"
#include "config/GameEnums.h"

// The ball's height, stepped without a scene: the bounce above the ball's base, and
// how far the base sinks with the floors. Each move's speed is its start speed plus its
// acceleration times the time since the move began, kept between the tuning's minimum
// and maximum speeds.
class BallMotion {
public:
    static constexpr float kBounceThreshold = 0.1f;  // a fall that ends this close above its base lands
    static constexpr float kApexSquashBelow = 1.0f;  // the stretch starts this far below the top of a jump

    enum class Outcome {
        Moved,    // take the bounce and the sink
        Stretch,  // the same, and the stretch near the top of the jump begins
        Apex,     // the jump reached its height: the ball falls from where it is
        Landed,   // the fall came down onto a floor that bounces it: the ball jumps from that floor
    };
    struct Step {
        float bounce = 0;  // the new height above the base
        float sink = 0;    // how far the base goes down (never negative)
        Outcome outcome = Outcome::Moved;
    };

    BallTuning tuning;
    float jumpStartTime = 0, fallStartTime = 0, boostStartTime = 0;

    // One fixed step of `h` seconds at time `now`, from the height `bounce` above the
    // base, in `state` (Jumping, Falling or Boosting; any other state stays put).
    // `canLand`: the floor under the ball is active and bounces it. `stretched`: this
    // jump's stretch has begun.
    Step Advance(EBallState state, float now, float h, float bounce, bool canLand, bool stretched) const;

    // How long the ball, moved by Advance in steps of `h` from `bounce` above a base that is
    // `baseAbove` over the floor it will meet, takes to come within `contact` of that floor
    // (where the floor's trigger takes it), as if nothing stopped it on the way; at most
    // `limit` seconds. A boosting ball is not followed (it meets no floor to bounce on).
    float SecondsToLanding(EBallState state, float now, float h, float bounce, float baseAbove, float contact,
                           bool stretched, float limit) const;

private:
    float Speed(float start, float acceleration, float since) const;
};
