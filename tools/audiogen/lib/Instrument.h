#pragma once

#include "AudioBuffer.h"

#include <cstddef>
#include <cstdint>

namespace audiogen {

// One note placed on the sample timeline. Drums ignore the frequency.
struct ScheduledNote {
    std::size_t startFrame;
    std::size_t gateFrames;
    double frequency;
    float velocity;
    float pan;

    double GateSeconds() const { return static_cast<double>(gateFrames) / kSampleRate; }
    // A seed for the note's own noise and phases, fixed by where the note sits.
    std::uint64_t Seed() const {
        return startFrame * 0x2545F4914F6CDD1Dull + static_cast<std::uint64_t>(frequency * 64.0);
    }
};

// A sound source that adds one note into a stereo buffer.
class Instrument {
public:
    virtual ~Instrument() = default;
    virtual void Render(const ScheduledNote& note, AudioBuffer& out) const = 0;
};

}  // namespace audiogen
