#pragma once

#include "Envelope.h"
#include "Instrument.h"
#include "Oscillator.h"

namespace audiogen {

struct BassPatch {
    Waveform wave;
    float subLevel;  // sine at the note's pitch under the filtered wave
    double cutoffHz;
    double filterEnvHz;  // extra cutoff at the note start, decaying
    double filterDecay;
    double resonance;
    AdsrShape envelope;
    float drive;
};

// A monophonic-style bass: one filtered oscillator with a sine underneath and gentle saturation.
class BassSynth final : public Instrument {
public:
    explicit BassSynth(const BassPatch& patch);
    void Render(const ScheduledNote& note, AudioBuffer& out) const override;

private:
    BassPatch _patch;
};

}  // namespace audiogen
