#pragma once

#include "AudioBuffer.h"

namespace audiogen {

// A ping-pong echo: each repeat crosses to the other side and loses some treble.
class StereoDelay {
public:
    StereoDelay(double delaySeconds, float feedback);

    // The echoes only, the same length as the input.
    AudioBuffer Process(const AudioBuffer& input) const;

private:
    std::size_t _delayFrames;
    float _feedback;
};

}  // namespace audiogen
