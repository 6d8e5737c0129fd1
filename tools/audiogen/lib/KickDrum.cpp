/*
 * Renders a kick as a sine with a falling pitch plus a brief noise click, both pushed through one
 * saturation stage. The patch's decay sets the length, not the note's gate.
 */
#include "KickDrum.h"

#include "DeterministicRandom.h"
#include "Envelope.h"

#include <cmath>
#include <numbers>

namespace audiogen {

KickDrum::KickDrum(const KickPatch& patch) : _patch(patch) {}

void KickDrum::Render(const ScheduledNote& note, AudioBuffer& out) const {
    const PercussiveEnvelope body(0.0008, _patch.decaySeconds, _patch.decaySeconds * 6.0);
    const PercussiveEnvelope click(0.0004, 0.003, 0.02);
    DeterministicRandom noise(note.Seed());
    const PanGains pan = PanGains::For(note.pan);
    // Dividing by this maps an input of 1 back to 1 at whatever drive; drive must not be zero.
    const double normaliser = std::tanh(static_cast<double>(_patch.drive));
    const auto frames = static_cast<std::size_t>(body.Length() * kSampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double pitch = _patch.endHz + (_patch.startHz - _patch.endHz) * std::exp(-t / _patch.sweepSeconds);
        const double tone = std::sin(2.0 * std::numbers::pi * phase) * body.At(t);
        const double transient = noise.NextBipolar() * click.At(t) * _patch.click;
        // Phase is summed step by step because the pitch keeps changing; multiplying the current
        // pitch by t would bend it wrongly.
        phase += pitch / kSampleRate;
        const double shaped = std::tanh(_patch.drive * (tone + transient)) / normaliser;
        out.AddStereo(note.startFrame + i, static_cast<float>(shaped) * note.velocity, pan);
    }
}

}  // namespace audiogen
