#pragma once

#include "AudioBuffer.h"

namespace audiogen {

// A look-ahead peak limiter: the gain falls smoothly before a peak arrives and recovers slowly after it, so
// no sample exceeds the ceiling and nothing is clipped.
class SoftLimiter {
public:
    SoftLimiter(float ceiling, double lookaheadSeconds, double releaseSeconds);

    void Process(AudioBuffer& audio) const;

private:
    float _ceiling;
    std::size_t _lookahead;
    double _releaseCoefficient;
};

}  // namespace audiogen
