#pragma once
#include <cmath>
#include <cstddef>

#include "platform/audio/BeatMap.h"

// Keeps the ball's landings on the beat of the song playing: the ball's motion runs at a
// rate (its own clock against the game's) that brings the next landing, as the motion
// would make it, onto a beat as heard, the playing position less the device's audio
// latency. Each stretch of motion towards one floor aims at one beat, chosen when the
// stretch begins: the one nearest the motion's own landing time that the rate limits
// can reach; a stretch that reaches none keeps its own pace and lands off the beat.
// The music loops, so the beats repeat every pass of the song.
class BeatLock {
public:
    static constexpr double kOnBeatSeconds = 0.040;  // a landing this close to a beat is on it
    // The motion is never hurried past kMaxRate. It may slow far: a drop through a gap
    // that crosses its floor on a beat meets the next floor a fifth of a second later,
    // and the next beat is half a second away.
    static constexpr double kMinRate = 0.15, kMaxRate = 1.5;
    static constexpr double kSameLanding = 0.1;

    // Locks to `map` (null: no lock, every rate is 1) for a song of `songLength` seconds.
    void Begin(const tw::BeatMap* map, double songLength, double latencySeconds);
    void End() { _map = nullptr; }
    bool Active() const { return _map != nullptr; }

    // Moves the heard position on to the playing position `musicTime` (within one pass).
    void Follow(double musicTime);
    // A new stretch of motion begins: the next Rate chooses its beat afresh.
    void NewStretch() { _hasTarget = false; }
    // The motion's rate now, its own landing `natural` seconds away.
    double Rate(double natural);
    // A landing now: counted, and counted on the beat when within kOnBeatSeconds of one.
    void NoteLanding();

    int Landings() const { return _landings; }
    int OnBeatLandings() const { return _onBeat; }
    // The beat nearest the heard position, in heard seconds from the song's first pass.
    double NearestBeat(double heard) const;
    double Heard() const { return _heard; }
    // The heard position within the pass of the song playing (negative before its start).
    double HeardInPass() const { return _heard - _passes * _length; }
    const tw::BeatMap* Map() const { return _map; }
    // The heard position is within `window` seconds of a beat.
    bool OnBeat(double window) const { return _map && std::abs(NearestBeat(_heard) - _heard) <= window; }

private:
    // The first beat at or after `heard`, and the last one before it.
    double BeatAtOrAfter(double heard) const;
    double BeatBefore(double heard) const;
    // Aims the stretch at the beat nearest its own landing `natural` seconds away that a
    // rate within the limits reaches, or at none (the stretch keeps its own pace).
    void ChooseTarget(double natural);

    const tw::BeatMap* _map = nullptr;
    double _length = 0;
    double _latency = 0;
    double _lastMusicTime = 0;
    double _passes = 0;  // passes of the song played before this one
    double _heard = 0;
    bool _hasTarget = false;
    double _target = 0;
    bool _offBeat = false;  // the stretch reaches no beat within the rate limits
    int _landings = 0, _onBeat = 0;
    double _lastLanding = 0;
};
