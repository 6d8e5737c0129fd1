#pragma once

#include "AudioBuffer.h"

#include <vector>

namespace audiogen {

// Level measurements that stand in for listening: peak, loudness, level across the file and at its ends.
struct AudioStats {
    double seconds = 0.0;
    float peak = 0.0f;
    double rmsDb = 0.0;
    float startLevel = 0.0f;  // largest magnitude of the first few samples
    float endLevel = 0.0f;    // largest magnitude of the last few samples
    std::vector<double> segmentRmsDb;

    static AudioStats Measure(const AudioBuffer& audio, int segments);
};

}  // namespace audiogen
