#pragma once

#include "Instrument.h"

namespace audiogen {

struct KickPatch {
    double startHz;       // pitch at the hit
    double endHz;         // pitch the body settles to
    double sweepSeconds;  // time constant of the pitch drop
    double decaySeconds;  // time constant of the body
    float click;          // level of the noise transient
    float drive;          // soft saturation, 1 = gentle
};

// A sine body with a falling pitch and a short click on top.
class KickDrum final : public Instrument {
public:
    explicit KickDrum(const KickPatch& patch);
    void Render(const ScheduledNote& note, AudioBuffer& out) const override;

private:
    KickPatch _patch;
};

}  // namespace audiogen
