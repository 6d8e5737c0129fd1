/*
 * Tracks elapsed seconds through stopped, playing and paused states, counting time only in
 * Advance.
 */
#include "platform/audio/Playhead.h"

#include <cmath>

namespace tw {

void Playhead::Start(double length, bool loop) {
    mState = State::Playing;
    mLength = length;
    mElapsed = 0;
    mLoop = loop;
}

void Playhead::Stop() {
    mState = State::Stopped;
    mElapsed = 0;
}

void Playhead::Pause() {
    if (mState == State::Playing) mState = State::Paused;
}

void Playhead::Resume() {
    if (mState == State::Paused) mState = State::Playing;
}

bool Playhead::Advance(double seconds) {
    if (mState != State::Playing) return false;
    mElapsed += seconds;
    if (mElapsed < mLength) return false;
    if (mLoop) {
        // The remainder keeps the overshoot: 9.5 seconds into a 4-second loop becomes 1.5. A
        // length of 0 would make fmod return NaN.
        mElapsed = mLength > 0 ? std::fmod(mElapsed, mLength) : 0;
        return false;
    }
    Stop();
    return true;
}

}  // namespace tw
