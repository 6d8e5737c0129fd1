#pragma once

#include <cstddef>

namespace audiogen {

// Converts positions on the sixteenth-note grid to sample frames.
class Tempo {
public:
    static constexpr int kStepsPerBeat = 4;
    static constexpr int kStepsPerBar = 16;

    // swing delays every second sixteenth by that share of a sixteenth (0 plays straight).
    Tempo(double bpm, double swing);

    double StepSeconds() const { return 60.0 / (_bpm * kStepsPerBeat); }
    double SecondsAt(double step) const;
    std::size_t FrameAt(double step) const;

private:
    double _bpm;
    double _swing;
};

}  // namespace audiogen
