/*
 * Renders one note as several detuned oscillators, panned apart, summed per channel, low-passed
 * and shaped by an envelope. All oscillator and filter state is local to Render, so notes do not
 * affect each other. The result is added to the buffer, so overlapping notes mix.
 */
#include "PadSynth.h"

#include "DeterministicRandom.h"
#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace audiogen {

PadSynth::PadSynth(const PadPatch& patch) : _patch(patch) {
    if (patch.voices < 1) {
        throw std::invalid_argument("a pad needs at least one voice");
    }
}

void PadSynth::Render(const ScheduledNote& note, AudioBuffer& out) const {
    const AdsrEnvelope envelope(_patch.envelope, note.GateSeconds());
    DeterministicRandom random(note.Seed());
    std::vector<Oscillator> oscillators;
    std::vector<double> frequencies;
    std::vector<PanGains> pans;
    for (int v = 0; v < _patch.voices; ++v) {
        // Runs evenly from -1 to 1: five voices get -1, -0.5, 0, 0.5 and 1. A single voice stays
        // centred, which also avoids dividing by zero.
        const double spread = _patch.voices == 1 ? 0.0 : 2.0 * v / (_patch.voices - 1) - 1.0;
        // Start phases come from the note's seed, so a note renders the same each time.
        oscillators.emplace_back(_patch.wave, random.NextUnit());
        frequencies.push_back(note.frequency * std::pow(2.0, spread * _patch.detuneCents / 1200.0));
        pans.push_back(PanGains::For(static_cast<float>(spread) * _patch.width + note.pan));
    }
    StateVariableFilter left(_patch.cutoffHz, _patch.resonance);
    StateVariableFilter right(_patch.cutoffHz, _patch.resonance);
    // Dividing by the square root keeps loudness similar across voice counts; four voices each get
    // half the velocity.
    const float voiceGain = note.velocity / std::sqrt(static_cast<float>(_patch.voices));
    auto outLeft = out.Channel(0);
    auto outRight = out.Channel(1);
    // Stops at the buffer's end. The comparison keeps the unsigned subtraction from wrapping when
    // the note starts beyond it.
    const auto frames = std::min(static_cast<std::size_t>(envelope.Length() * kSampleRate),
                                 out.Frames() > note.startFrame ? out.Frames() - note.startFrame : 0);
    for (std::size_t i = 0; i < frames; ++i) {
        float sumLeft = 0.0f;
        float sumRight = 0.0f;
        for (std::size_t v = 0; v < oscillators.size(); ++v) {
            const float sample = oscillators[v].Next(frequencies[v]);
            sumLeft += sample * pans[v].left;
            sumRight += sample * pans[v].right;
        }
        const float level = envelope.At(static_cast<double>(i) / kSampleRate) * voiceGain;
        outLeft[note.startFrame + i] += left.Process(sumLeft).low * level;
        outRight[note.startFrame + i] += right.Process(sumRight).low * level;
    }
}

}  // namespace audiogen
