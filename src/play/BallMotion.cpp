/*
 * Steps the ball's height above its base without changing the object. Advance returns the new
 * bounce, how far the base sinks and an outcome; switching state and setting start times is left
 * to the caller. SecondsToLanding does both on a copy to forecast a landing.
 */
#include "play/BallMotion.h"

#include <algorithm>

float BallMotion::Speed(float start, float acceleration, float since) const {
    // Start 10 with acceleration -20 gives 2 after 0.4 s, unless the limits cut in; minSpeed must
    // not exceed maxSpeed.
    return std::clamp(start + since * acceleration, tuning.minSpeed, tuning.maxSpeed);
}

BallMotion::Step BallMotion::Advance(EBallState state, float now, float h, float bounce, bool canLand,
                                     bool stretched) const {
    switch (state) {
    case EBallState::Jumping: {
        const float y = bounce + Speed(tuning.jumpSpeed, tuning.jumpAcceleration, now - jumpStartTime) * h;
        // Tested before the stretch, so the step reaching the top reports Apex and keeps the old
        // height.
        if (y >= tuning.jumpHeight) return {bounce, 0, Outcome::Apex};
        const bool stretch = y >= tuning.jumpHeight - kApexSquashBelow && !stretched;
        return {y, 0, stretch ? Outcome::Stretch : Outcome::Moved};
    }
    case EBallState::Falling: {
        const float d = Speed(tuning.fallSpeed, tuning.fallAcceleration, now - fallStartTime) * h;
        // With no bounce left, the whole step sinks the base, whatever canLand says.
        if (bounce <= 0) return {bounce, d, Outcome::Moved};
        const float next = bounce - d;
        if (next >= kBounceThreshold) return {next, 0, Outcome::Moved};
        // Down onto the base: a floor that bounces takes the ball; otherwise what is left sinks the base.
        if (canLand) return {bounce, 0, Outcome::Landed};
        // A bounce of 0.1 and d of 0.3 leave bounce 0 and sink 0.2; a positive remainder snaps to
        // 0 without sinking.
        return {0, std::max(-next, 0.0f), Outcome::Moved};
    }
    case EBallState::Boosting: {
        const float d = Speed(tuning.boostSpeed, tuning.boostAcceleration, now - boostStartTime) * h;
        const float fromUp = std::min(bounce, d);
        return {bounce - fromUp, std::max(d - fromUp, 0.0f), Outcome::Moved};
    }
    default: return {bounce, 0, Outcome::Moved};
    }
}

float BallMotion::SecondsToLanding(EBallState state, float now, float h, float bounce, float baseAbove, float contact,
                                   bool stretched, float limit) const {
    if (state != EBallState::Jumping && state != EBallState::Falling) return limit;
    BallMotion ahead = *this;
    float t = now;
    // Needs h above 0, or t never advances.
    while (t - now < limit) {
        // Landing is off here, because the crossing is found below from the heights.
        const Step step = ahead.Advance(state, t, h, bounce, false, stretched);
        t += h;
        if (step.outcome == Outcome::Apex) {
            state = EBallState::Falling;
            // t has already moved on, so the fall is dated from the start of this step.
            ahead.fallStartTime = t - h;
            continue;
        }
        stretched = stretched || step.outcome == Outcome::Stretch;
        const float before = baseAbove + bounce;
        bounce = step.bounce;
        baseAbove -= step.sink;
        // From 1.0 to 0.6 with contact at 0.9, a quarter of the step counts.
        const float after = baseAbove + bounce;
        // Met within this step: the share of it taken before the floor's reach.
        if (state == EBallState::Falling && after <= contact)
            return t - now - h +
                   (before > after ? std::clamp((before - contact) / (before - after), 0.0f, 1.0f) * h : 0.0f);
    }
    return limit;
}
