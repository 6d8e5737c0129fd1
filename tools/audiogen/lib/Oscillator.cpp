/*
 * Produces one waveform sample per call from a phase counted in cycles. Next computes the value
 * first and advances the phase afterwards, so the frequency may change on each call without a jump
 * in phase.
 */
#include "Oscillator.h"

#include "AudioBuffer.h"

#include <cmath>
#include <numbers>

namespace audiogen {
namespace {

// Polynomial correction around a unit step at phase 0, smoothing the discontinuity over one sample.
double PolyBlep(double phase, double increment) {
    // With increment 0.01, phase 0.005 gives -0.25 and phase 0.995 gives 0.25. At phase 0 the
    // result is -1, which puts a jump from -1 to 1 at its midpoint.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrapped(double phase) { return phase - std::floor(phase); }

}  // namespace

Oscillator::Oscillator(Waveform waveform, double startPhase) : _waveform(waveform), _phase(Wrapped(startPhase)) {}

float Oscillator::Next(double frequency) {
    const double increment = frequency / kSampleRate;
    double value = 0.0;
    switch (_waveform) {
    case Waveform::Sine: value = std::sin(2.0 * std::numbers::pi * _phase); break;
    case Waveform::Triangle: value = 1.0 - 4.0 * std::abs(Wrapped(_phase + 0.25) - 0.5); break;
    case Waveform::Saw: {
        // The half-cycle shift moves the jump to phase 0.5.
        const double t = Wrapped(_phase + 0.5);
        value = 2.0 * t - 1.0 - PolyBlep(t, increment);
        break;
    }
    case Waveform::Square:
        value = (_phase < 0.5 ? 1.0 : -1.0) + PolyBlep(_phase, increment) - PolyBlep(Wrapped(_phase + 0.5), increment);
        break;
    }
    _phase = Wrapped(_phase + increment);
    return static_cast<float>(value);
}

}  // namespace audiogen
