/*
 * Renders a snare hit as a falling sine tone plus filtered noise, each with its own envelope, and
 * adds the panned sum to the buffer. The noise is seeded from the note, so a hit is repeatable.
 */
#include "SnareDrum.h"

#include "DeterministicRandom.h"
#include "Envelope.h"
#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiogen {

SnareDrum::SnareDrum(const SnarePatch& patch) : _patch(patch) {}

void SnareDrum::Render(const ScheduledNote& note, AudioBuffer& out) const {
    // Six times the longer decay, so neither part is cut early: a decay of 0.07 gives 0.42 s.
    const double length = std::max(_patch.toneDecay, _patch.noiseDecay) * 6.0;
    const PercussiveEnvelope toneEnvelope(0.0008, _patch.toneDecay, length);
    const PercussiveEnvelope noiseEnvelope(0.0005, _patch.noiseDecay, length);
    StateVariableFilter highpass(_patch.noiseHighpassHz, 0.7);
    StateVariableFilter lowpass(_patch.noiseLowpassHz, 0.7);
    DeterministicRandom noise(note.Seed());
    const PanGains pan = PanGains::For(note.pan);
    const auto frames = static_cast<std::size_t>(length * kSampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Starts 40 percent sharp and settles within a few hundredths of a second: 190 Hz begins
        // at 266 and is near 218 after 10 ms.
        const double pitch = _patch.toneHz * (1.0 + 0.4 * std::exp(-t / 0.01));
        const double tone = std::sin(2.0 * std::numbers::pi * phase) * toneEnvelope.At(t) * _patch.toneLevel;
        // Summing the phase step by step keeps the sine continuous while its pitch falls.
        phase += pitch / kSampleRate;
        const float hiss = lowpass.Process(highpass.Process(noise.NextBipolar()).high).low;
        const double sample = tone + hiss * noiseEnvelope.At(t) * _patch.noiseLevel;
        out.AddStereo(note.startFrame + i, static_cast<float>(sample) * note.velocity, pan);
    }
}

}  // namespace audiogen
