#pragma once

#include "AudioBuffer.h"
#include "SongPlan.h"

namespace audiogen {

// Plays a composed song through its instruments and the mixer into a finished stereo master.
class SongRenderer {
public:
    AudioBuffer Render(const SongPlan& plan) const;
};

}  // namespace audiogen
