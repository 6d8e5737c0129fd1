#pragma once

#include "Envelope.h"
#include "Instrument.h"
#include "Oscillator.h"

namespace audiogen {

struct PadPatch {
    Waveform wave;
    int voices;          // detuned copies of the oscillator, spread across the stereo field
    double detuneCents;  // distance of the outermost voice from the note
    double cutoffHz;
    double resonance;
    AdsrShape envelope;
    float width;  // 0 = mono, 1 = voices reach the hard left and right
};

// A chord voice made of several detuned oscillators, low-passed, for sustained chords and short stabs.
class PadSynth final : public Instrument {
public:
    explicit PadSynth(const PadPatch& patch);
    void Render(const ScheduledNote& note, AudioBuffer& out) const override;

private:
    PadPatch _patch;
};

}  // namespace audiogen
