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

double BeatLock::NearestBeat(double heard) const {
    if (!_map) return heard;
    const double after = BeatAtOrAfter(heard);
    const double pass = std::floor(heard / _length);
    const double local = heard - pass * _length;
    const auto& beats = _map->beats;
    const auto it = std::upper_bound(beats.begin(), beats.end(), local);
    // The beat before: in this pass, or the last of the pass before.
    const double before = it != beats.begin() ? pass * _length + *(it - 1) : (pass - 1) * _length + beats.back();
    return heard - before < after - heard ? before : after;
}

double BeatLock::Rate(double natural) {
    if (!_map || natural <= 0) return 1;
    if (!_hasTarget || _target <= _heard) {
        // The beat nearest the natural landing, unless that needs more than the fastest rate.
        const double earliest = _heard + natural / kMaxRate;
        double target = NearestBeat(_heard + natural);
        if (target < earliest) target = BeatAtOrAfter(earliest);
        _target = target;
        _hasTarget = true;
    }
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
