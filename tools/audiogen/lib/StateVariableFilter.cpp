/*
 * Solves a two-integrator filter one sample at a time; SetCutoff changes only coefficients, so the
 * cutoff can move while Process runs on with its memory intact.
 */
#include "StateVariableFilter.h"

#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiogen {

StateVariableFilter::StateVariableFilter(double cutoffHz, double q) { SetCutoff(cutoffHz, q); }

void StateVariableFilter::SetCutoff(double cutoffHz, double q) {
    // Stopping at 0.45 of the sample rate keeps the tangent below its pole at half the rate.
    const double cutoff = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(std::numbers::pi * cutoff / kSampleRate);
    _k = 1.0 / std::max(q, 0.1);
    _a1 = 1.0 / (1.0 + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

StateVariableFilter::Output StateVariableFilter::Process(float input) {
    const double v3 = input - _ic2;
    const double v1 = _a1 * _ic1 + _a2 * v3;
    const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0 * v1 - _ic1;
    _ic2 = 2.0 * v2 - _ic2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(input - _k * v1 - v2)};
}

}  // namespace audiogen
