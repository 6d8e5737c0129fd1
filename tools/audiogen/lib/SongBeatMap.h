#pragma once

#include "Arrangement.h"
#include "AudioBuffer.h"
#include "SongPlan.h"

#include "platform/audio/BeatMap.h"

namespace audiogen {

// The beat map of a made song, from what made it: every beat of the tempo grid up to the
// closing chord (each bar's first beat a downbeat), and one section per section of the
// plan, its loudness measured on the finished audio and its onsets counted from the notes.
class SongBeatMap {
public:
    static tw::BeatMap Make(const SongPlan& plan, const Arrangement& arrangement, const AudioBuffer& master);
};

}  // namespace audiogen
