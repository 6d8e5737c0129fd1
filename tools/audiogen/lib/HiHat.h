#pragma once

#include "Instrument.h"

namespace audiogen {

struct HiHatPatch {
    double decaySeconds;
    double highpassHz;
    float metallic;  // share of the square-wave cluster against plain noise
};

// Noise and a cluster of detuned squares, high-passed: closed and open hats and the crash cymbal.
class HiHat final : public Instrument {
public:
    explicit HiHat(const HiHatPatch& patch);
    void Render(const ScheduledNote& note, AudioBuffer& out) const override;

private:
    HiHatPatch _patch;
};

}  // namespace audiogen
