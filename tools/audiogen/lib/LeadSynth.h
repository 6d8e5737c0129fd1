#pragma once

#include "Envelope.h"
#include "Instrument.h"
#include "Oscillator.h"

namespace audiogen {

struct LeadPatch {
    Waveform wave;
    double detuneCents;  // a second oscillator this far above the first; 0 plays one oscillator
    double fmIndex;      // above 0, the tone is a two-operator FM sine instead of the waveform
    double fmRatio;
    double fmDecay;  // time constant of the FM brightness
    double cutoffHz;
    double filterEnvHz;
    double filterDecay;
    double resonance;
    AdsrShape envelope;
    double vibratoCents;
    double vibratoRate;
    double vibratoDelay;
};

// The melodic voice of a song: leads, arpeggio plucks and FM bells and keys.
class LeadSynth final : public Instrument {
public:
    explicit LeadSynth(const LeadPatch& patch);
    void Render(const ScheduledNote& note, AudioBuffer& out) const override;

private:
    float Tone(double t, double frequency, Oscillator& first, Oscillator& second, double& carrier,
               double& modulator) const;

    LeadPatch _patch;
};

}  // namespace audiogen
