/*
 * Precomputes one duck depth per frame, so that reading it later is a plain lookup. Each trigger
 * adds a linear rise and a curved fall.
 */
#include "DuckingEnvelope.h"

#include "AudioBuffer.h"

#include <algorithm>

namespace audiogen {
namespace {

constexpr double kAttackSeconds = 0.004;

}  // namespace

DuckingEnvelope::DuckingEnvelope(std::size_t frames, const std::vector<std::size_t>& triggerFrames,
                                 double releaseSeconds)
    : _depth(frames, 0.0f) {
    const auto attack = static_cast<std::size_t>(kAttackSeconds * kSampleRate);
    const auto release = static_cast<std::size_t>(releaseSeconds * kSampleRate);
    for (std::size_t trigger : triggerFrames) {
        // The frame bound cuts off tails and ignores triggers past the end.
        for (std::size_t i = 0; i < attack + release && trigger + i < frames; ++i) {
            float depth = 1.0f;
            if (i < attack) {
                depth = static_cast<float>(i) / static_cast<float>(attack);
            } else {
                // Halfway through the release x is 0.5 and the depth 0.25.
                const float x = static_cast<float>(i - attack) / static_cast<float>(release);
                depth = (1.0f - x) * (1.0f - x);
            }
            // Taking the maximum keeps a new trigger's rise from cutting into an earlier tail.
            _depth[trigger + i] = std::max(_depth[trigger + i], depth);
        }
    }
}

}  // namespace audiogen
