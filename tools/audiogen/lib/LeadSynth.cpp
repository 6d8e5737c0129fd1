/*
 * Renders one melodic note by generating a tone per sample, low-pass filtering it and applying an
 * ADSR level. The tone comes from a two-sine FM pair, two detuned oscillators or a single one,
 * depending on the patch. Phases and filter memory live in Render and are passed to Tone by
 * reference, so they carry on from sample to sample but not between notes.
 */
#include "LeadSynth.h"

#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiogen {
namespace {

// Cutoff and vibrato are recomputed once per this many frames, which spares the costly exp, pow
// and sin calls on the others.
constexpr std::size_t kControlInterval = 16;

}  // namespace

LeadSynth::LeadSynth(const LeadPatch& patch) : _patch(patch) {}

float LeadSynth::Tone(double t, double frequency, Oscillator& first, Oscillator& second, double& carrier,
                      double& modulator) const {
    // FM takes precedence: when it is on, the waveform and detune settings are not used.
    if (_patch.fmIndex > 0.0) {
        const double index = _patch.fmIndex * std::exp(-t / _patch.fmDecay);
        const double value =
            std::sin(2.0 * std::numbers::pi * carrier + index * std::sin(2.0 * std::numbers::pi * modulator));
        carrier += frequency / kSampleRate;
        modulator += frequency * _patch.fmRatio / kSampleRate;
        // Dropping whole cycles leaves the sine unchanged and keeps the phase small and precise.
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
        return static_cast<float>(value);
    }
    if (_patch.detuneCents > 0.0) {
        // 1200 cents make an octave, so 10 cents above 440 Hz is about 442.5 Hz.
        const double upper = frequency * std::pow(2.0, _patch.detuneCents / 1200.0);
        return 0.5f * (first.Next(frequency) + second.Next(upper));
    }
    return first.Next(frequency);
}

void LeadSynth::Render(const ScheduledNote& note, AudioBuffer& out) const {
    const AdsrEnvelope envelope(_patch.envelope, note.GateSeconds());
    Oscillator first(_patch.wave);
    Oscillator second(_patch.wave, 0.25);
    double carrier = 0.0;
    double modulator = 0.0;
    StateVariableFilter filter(_patch.cutoffHz, _patch.resonance);
    const PanGains pan = PanGains::For(note.pan);
    const auto frames = static_cast<std::size_t>(envelope.Length() * kSampleRate);
    double vibrato = 1.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (i % kControlInterval == 0) {
            const double sweep = _patch.filterEnvHz * note.velocity * std::exp(-t / _patch.filterDecay);
            filter.SetCutoff(_patch.cutoffHz + sweep, _patch.resonance);
            // Vibrato fades in over 0.2 s after its delay: with a delay of 0.3 s it has half its
            // depth at 0.4 s.
            const double depth = _patch.vibratoCents * std::clamp((t - _patch.vibratoDelay) / 0.2, 0.0, 1.0);
            vibrato = std::pow(2.0, depth * std::sin(2.0 * std::numbers::pi * _patch.vibratoRate * t) / 1200.0);
        }
        const float tone = Tone(t, note.frequency * vibrato, first, second, carrier, modulator);
        out.AddStereo(note.startFrame + i, filter.Process(tone).low * envelope.At(t) * note.velocity, pan);
    }
}

}  // namespace audiogen
