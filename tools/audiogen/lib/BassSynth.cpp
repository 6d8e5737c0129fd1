/*
 * Renders a note by filtering an oscillator, adding a sine, saturating the sum and mixing it into
 * the buffer; oscillators and filter are local, so notes share no state.
 */
#include "BassSynth.h"

#include "StateVariableFilter.h"

#include <cmath>

namespace audiogen {
namespace {

constexpr std::size_t kControlInterval = 16;

}  // namespace

BassSynth::BassSynth(const BassPatch& patch) : _patch(patch) {}

void BassSynth::Render(const ScheduledNote& note, AudioBuffer& out) const {
    const AdsrEnvelope envelope(_patch.envelope, note.GateSeconds());
    Oscillator wave(_patch.wave);
    Oscillator sub(Waveform::Sine);
    StateVariableFilter filter(_patch.cutoffHz, _patch.resonance);
    const PanGains pan = PanGains::For(note.pan);
    // Divides the saturated signal so that a body of 1 comes out as 1; drive must not be 0.
    const double normaliser = std::tanh(static_cast<double>(_patch.drive));
    const auto frames = static_cast<std::size_t>(envelope.Length() * kSampleRate);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The cutoff is updated every 16 samples, about 0.36 ms, rather than on each one. The
        // sweep falls to about 37% after filterDecay seconds.
        if (i % kControlInterval == 0) {
            const double sweep = _patch.filterEnvHz * note.velocity * std::exp(-t / _patch.filterDecay);
            filter.SetCutoff(_patch.cutoffHz + sweep, _patch.resonance);
        }
        const double body = filter.Process(wave.Next(note.frequency)).low + sub.Next(note.frequency) * _patch.subLevel;
        const double shaped = std::tanh(_patch.drive * body) / normaliser;
        out.AddStereo(note.startFrame + i, static_cast<float>(shaped) * envelope.At(t) * note.velocity, pan);
    }
}

}  // namespace audiogen
