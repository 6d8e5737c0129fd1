/*
 * Renders one hat or cymbal hit by blending noise with six square waves, high-passing the blend
 * twice and shaping it with a percussive envelope. The patch alone sets the length, so the note's
 * gate has no effect. Oscillators, filters and noise are created anew for each note, which keeps
 * Render const and notes independent of each other.
 */
#include "HiHat.h"

#include "DeterministicRandom.h"
#include "Envelope.h"
#include "Oscillator.h"
#include "StateVariableFilter.h"

#include <array>

namespace audiogen {
namespace {

// Inharmonic partials of the classic analogue cymbal circuit.
constexpr std::array<double, 6> kClusterHz{205.3, 304.4, 369.6, 522.7, 540.0, 800.0};

}  // namespace

HiHat::HiHat(const HiHatPatch& patch) : _patch(patch) {}

void HiHat::Render(const ScheduledNote& note, AudioBuffer& out) const {
    const PercussiveEnvelope envelope(0.0005, _patch.decaySeconds, _patch.decaySeconds * 6.0);
    StateVariableFilter highpass(_patch.highpassHz, 0.9);
    StateVariableFilter secondHighpass(_patch.highpassHz * 0.8, 0.7);
    DeterministicRandom noise(note.Seed());
    std::array<Oscillator, kClusterHz.size()> cluster{
        Oscillator(Waveform::Square, 0.11), Oscillator(Waveform::Square, 0.37), Oscillator(Waveform::Square, 0.59),
        Oscillator(Waveform::Square, 0.23), Oscillator(Waveform::Square, 0.71), Oscillator(Waveform::Square, 0.83)};
    const PanGains pan = PanGains::For(note.pan);
    const auto frames = static_cast<std::size_t>(envelope.Length() * kSampleRate);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        float metal = 0.0f;
        for (std::size_t k = 0; k < cluster.size(); ++k) {
            // The table is played an octave up: 205.3 Hz sounds at 410.6 Hz.
            metal += cluster[k].Next(kClusterHz[k] * 2.0);
        }
        // Dividing by the six oscillators keeps the cluster's level comparable to the noise: a
        // metallic of 0.6 gives 0.4 noise and 0.1 per square.
        const float source = noise.NextBipolar() * (1.0f - _patch.metallic) + metal * (_patch.metallic / 6.0f);
        const float filtered = secondHighpass.Process(highpass.Process(source).high).high;
        out.AddStereo(note.startFrame + i, filtered * envelope.At(t) * note.velocity, pan);
    }
}

}  // namespace audiogen
