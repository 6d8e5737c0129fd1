#include "SoftLimiter.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <vector>

namespace audiogen {

SoftLimiter::SoftLimiter(float ceiling, double lookaheadSeconds, double releaseSeconds)
    : _ceiling(ceiling),
      _lookahead(std::max<std::size_t>(1, static_cast<std::size_t>(lookaheadSeconds * kSampleRate))),
      _releaseCoefficient(1.0 - std::exp(-1.0 / (releaseSeconds * kSampleRate))) {
    if (!(ceiling > 0.0f) || !(releaseSeconds > 0.0)) {
        throw std::invalid_argument("limiter needs a positive ceiling and release");
    }
}

void SoftLimiter::Process(AudioBuffer& audio) const {
    const std::size_t frames = audio.Frames();
    // Gain each frame needs on its own.
    std::vector<double> needed(frames, 1.0);
    for (int c = 0; c < audio.Channels(); ++c) {
        auto samples = audio.Channel(c);
        for (std::size_t i = 0; i < frames; ++i) {
            const double level = std::abs(samples[i]);
            if (level > _ceiling) {
                needed[i] = std::min(needed[i], _ceiling / level);
            }
        }
    }
    // Lowest need in the window ahead, with a slow recovery once the window has passed.
    std::vector<double> held(frames, 1.0);
    std::deque<std::size_t> window;
    double recovering = 1.0;
    for (std::size_t i = frames; i-- > 0;) {
        while (!window.empty() && needed[window.back()] >= needed[i]) {
            window.pop_back();
        }
        window.push_back(i);
        while (window.front() >= i + _lookahead) {
            window.pop_front();
        }
        held[i] = needed[window.front()];
    }
    for (std::size_t i = 0; i < frames; ++i) {
        recovering = std::min(held[i], recovering + (1.0 - recovering) * _releaseCoefficient);
        held[i] = recovering;
    }
    // A moving average over the look-ahead turns the steps into ramps; at a peak every averaged value is
    // already at or below what the peak needs.
    double sum = 0.0;
    std::vector<float> gain(frames, 1.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        sum += held[i];
        if (i >= _lookahead) {
            sum -= held[i - _lookahead];
        }
        // Frames before the start take the first frame's gain, which already covers the first window.
        const double missing = static_cast<double>(_lookahead - std::min(i + 1, _lookahead));
        gain[i] = static_cast<float>((sum + missing * held[0]) / static_cast<double>(_lookahead));
    }
    for (int c = 0; c < audio.Channels(); ++c) {
        auto samples = audio.Channel(c);
        for (std::size_t i = 0; i < frames; ++i) {
            // The clamp only absorbs float rounding of the averaged gain.
            samples[i] = std::clamp(samples[i] * gain[i], -_ceiling, _ceiling);
        }
    }
}

}  // namespace audiogen
