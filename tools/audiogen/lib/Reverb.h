#pragma once

#include "AudioBuffer.h"

namespace audiogen {

struct ReverbSettings {
    float roomSize;  // 0..1, longer tail when larger
    float damping;   // 0..1, darker tail when larger
};

// A stereo room from eight parallel damped combs and four series all-passes per channel.
class Reverb {
public:
    explicit Reverb(const ReverbSettings& settings);

    // The wet signal only, the same length as the input.
    AudioBuffer Process(const AudioBuffer& input) const;

private:
    ReverbSettings _settings;
};

}  // namespace audiogen
