#include "Tempo.h"

#include "AudioBuffer.h"

#include <cmath>
#include <stdexcept>

namespace audiogen {

Tempo::Tempo(double bpm, double swing) : _bpm(bpm), _swing(swing) {
    if (!(bpm > 0.0) || swing < 0.0 || swing >= 0.5) {
        throw std::invalid_argument("tempo needs a positive bpm and a swing below half a step");
    }
}

double Tempo::SecondsAt(double step) const {
    const double whole = std::floor(step);
    const bool offbeat = static_cast<long long>(whole) % 2 != 0;
    const double fraction = step - whole;
    // Inside a swung pair the first sixteenth stretches and the second shrinks, so the beat stays put.
    const double position = offbeat ? whole + _swing + fraction * (1.0 - _swing) : whole + fraction * (1.0 + _swing);
    return position * StepSeconds();
}

std::size_t Tempo::FrameAt(double step) const {
    return static_cast<std::size_t>(std::llround(SecondsAt(step) * kSampleRate));
}

}  // namespace audiogen
