#pragma once

#include "Instrument.h"

namespace audiogen {

struct SnarePatch {
    double toneHz;
    double toneDecay;
    double noiseDecay;
    double noiseHighpassHz;
    double noiseLowpassHz;
    float toneLevel;
    float noiseLevel;
};

// A short pitched body under a band-limited noise burst.
class SnareDrum final : public Instrument {
public:
    explicit SnareDrum(const SnarePatch& patch);
    void Render(const ScheduledNote& note, AudioBuffer& out) const override;

private:
    SnarePatch _patch;
};

}  // namespace audiogen
