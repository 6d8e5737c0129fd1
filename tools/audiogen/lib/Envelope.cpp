/*
 * Computes envelope levels directly from the time since the note began, with no state carried
 * between samples, so times may be asked for in any order. Both envelopes return zero outside
 * their length.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace audiogen {

AdsrEnvelope::AdsrEnvelope(const AdsrShape& shape, double gateSeconds)
    : _shape(shape), _gate(std::max(0.0, gateSeconds)), _releaseStart(0.0) {
    if (!(shape.attack > 0.0 && shape.decay > 0.0 && shape.release > 0.0)) {
        throw std::invalid_argument("envelope times must be positive");
    }
    // A gate that closes during the attack releases from the level reached: a 0.05 s gate on a 0.1
    // s attack starts at 0.5. A zero gate gives silence.
    _releaseStart = HeldLevel(_gate);
}

double AdsrEnvelope::HeldLevel(double seconds) const {
    if (seconds < _shape.attack) {
        return seconds / _shape.attack;
    }
    const double sinceAttack = seconds - _shape.attack;
    // After one decay time about 5% of the drop remains, so a sustain of 0.5 is then near 0.525.
    return _shape.sustain + (1.0 - _shape.sustain) * std::exp(-3.0 * sinceAttack / _shape.decay);
}

float AdsrEnvelope::At(double seconds) const {
    if (seconds < 0.0 || seconds >= Length()) {
        return 0.0f;
    }
    if (seconds < _gate) {
        return static_cast<float>(HeldLevel(seconds));
    }
    const double x = (seconds - _gate) / _shape.release;
    // The exponential alone would stop at about 0.018; the linear factor brings it to zero without
    // a click.
    return static_cast<float>(_releaseStart * std::exp(-4.0 * x) * (1.0 - x));
}

PercussiveEnvelope::PercussiveEnvelope(double attack, double decayTime, double length)
    : _attack(attack), _decayTime(decayTime), _length(length) {
    if (!(attack > 0.0 && decayTime > 0.0 && length > attack)) {
        throw std::invalid_argument("percussive envelope needs positive times and a length beyond the attack");
    }
}

float PercussiveEnvelope::At(double seconds) const {
    if (seconds < 0.0 || seconds >= _length) {
        return 0.0f;
    }
    if (seconds < _attack) {
        return static_cast<float>(seconds / _attack);
    }
    const double decay = std::exp(-(seconds - _attack) / _decayTime);
    return static_cast<float>(decay * (1.0 - seconds / _length));
}

}  // namespace audiogen
