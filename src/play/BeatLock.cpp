#include "play/BeatLock.h"

#include <algorithm>
#include <cmath>

void BeatLock::Begin(const tw::BeatMap* map, double songLength, double latencySeconds) {
    const bool usable = map && !map->beats.empty() && songLength > 0;
    _map = usable ? map : nullptr;
    _length = songLength;
    _latency = latencySeconds;
    _lastMusicTime = 0;
    _passes = 0;
    _heard = -latencySeconds;
    _hasTarget = false;
    _landings = 0;
    _onBeat = 0;
}

void BeatLock::Follow(double musicTime) {
    if (!_map) return;
    if (musicTime + 1.0 < _lastMusicTime) _passes += 1;  // the song began again
    _lastMusicTime = musicTime;
    _heard = _passes * _length + musicTime - _latency;
}

double BeatLock::BeatAtOrAfter(double heard) const {
    const double pass = std::floor(heard / _length);
    const double local = heard - pass * _length;
    const auto& beats = _map->beats;
    const auto it = std::lower_bound(beats.begin(), beats.end(), local);
    if (it != beats.end()) return pass * _length + *it;
    return (pass + 1) * _length + beats.front();
}

double BeatLock::BeatBefore(double heard) const {
    const double pass = std::floor(heard / _length);
    const double local = heard - pass * _length;
    const auto& beats = _map->beats;
    const auto it = std::lower_bound(beats.begin(), beats.end(), local);
    // In this pass, or the last of the pass before.
    return it != beats.begin() ? pass * _length + *(it - 1) : (pass - 1) * _length + beats.back();
}

double BeatLock::NearestBeat(double heard) const {
    if (!_map) return heard;
    const double after = BeatAtOrAfter(heard);
    const double before = BeatBefore(heard);
    return heard - before < after - heard ? before : after;
}

void BeatLock::ChooseTarget(double natural) {
    const double landing = _heard + natural;
    const double earliest = _heard + natural / kMaxRate, latest = _heard + natural / kMinRate;
    // The beats either side of the ball's own landing are the nearest; the reachable
    // landings hold that landing, so when neither is reachable, no beat is.
    const double after = BeatAtOrAfter(landing), before = BeatBefore(landing);
    const bool afterReachable = after <= latest, beforeReachable = before >= earliest && before > _heard;
    _hasTarget = true;
    _offBeat = !afterReachable && !beforeReachable;
    if (afterReachable && beforeReachable)
        _target = after - landing < landing - before ? after : before;
    else
        _target = afterReachable ? after : before;
}

double BeatLock::Rate(double natural) {
    if (!_map || natural <= 0) return 1;
    if (!_hasTarget || (!_offBeat && _target <= _heard)) ChooseTarget(natural);
    if (_offBeat) return 1;
    return std::clamp(natural / (_target - _heard), kMinRate, kMaxRate);
}

void BeatLock::NoteLanding() {
    if (!_map) return;
    _hasTarget = false;
    // A bounce off a floor the motion and its trigger both met in one step is one landing.
    if (_landings > 0 && _heard - _lastLanding < kSameLanding) return;
    _lastLanding = _heard;
    _landings += 1;
    if (std::abs(NearestBeat(_heard) - _heard) <= kOnBeatSeconds) _onBeat += 1;
}
