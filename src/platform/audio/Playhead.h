#pragma once

namespace tw {

// Where a playing clip has got to, moved on by the game clock rather than by the
// audio thread, so that play time, pauses and the end of a track are the same on a
// real device, on the silent driver and in simulation.
class Playhead {
public:
    // From the beginning of a clip of `length` seconds.
    void Start(double length, bool loop);
    void Stop();
    void Pause();
    void Resume();
    // Moves on by `seconds` unless paused. True when a clip that does not loop has
    // just reached its end, which stops the playhead.
    bool Advance(double seconds);

    bool IsPlaying() const { return mState == State::Playing; }
    bool IsPaused() const { return mState == State::Paused; }
    bool IsStopped() const { return mState == State::Stopped; }
    // Seconds into the clip (within one pass when looping); 0 when stopped.
    double Time() const { return mElapsed; }

private:
    enum class State { Stopped, Playing, Paused };
    State mState = State::Stopped;
    double mLength = 0;
    double mElapsed = 0;
    bool mLoop = false;
};

}  // namespace tw
