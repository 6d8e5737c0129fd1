/*
 * Reduces a buffer to a few level figures: peak and RMS of the entire file, peaks of its first and
 * last frames, and the RMS of equal segments.
 */
#include "AudioStats.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace audiogen {
namespace {

constexpr std::size_t kEdgeFrames = 4;

// Silence has no logarithm, so it reads as -180 dB, which is also what an RMS of 1e-9 gives; the
// scale has no jump there.
double ToDb(double rms) { return rms > 1e-9 ? 20.0 * std::log10(rms) : -180.0; }

double RmsOf(const AudioBuffer& audio, std::size_t start, std::size_t end) {
    double energy = 0.0;
    for (int c = 0; c < audio.Channels(); ++c) {
        const auto samples = audio.Channel(c);
        for (std::size_t i = start; i < end; ++i) {
            energy += static_cast<double>(samples[i]) * samples[i];
        }
    }
    // The channels are pooled into one mean. An empty range gives 0 instead of dividing by zero.
    const double count = static_cast<double>((end - start) * static_cast<std::size_t>(audio.Channels()));
    return count > 0 ? std::sqrt(energy / count) : 0.0;
}

float PeakOf(const AudioBuffer& audio, std::size_t start, std::size_t end) {
    float peak = 0.0f;
    for (int c = 0; c < audio.Channels(); ++c) {
        const auto samples = audio.Channel(c);
        for (std::size_t i = start; i < end; ++i) {
            peak = std::max(peak, std::abs(samples[i]));
        }
    }
    return peak;
}

}  // namespace

AudioStats AudioStats::Measure(const AudioBuffer& audio, int segments) {
    if (segments < 1) {
        throw std::invalid_argument("audio statistics need at least one segment");
    }
    const std::size_t frames = audio.Frames();
    // Limited to the file's length, so that frames - edge below cannot wrap around.
    const std::size_t edge = std::min(frames, kEdgeFrames);
    AudioStats stats;
    stats.seconds = audio.Seconds();
    stats.peak = audio.Peak();
    stats.rmsDb = ToDb(RmsOf(audio, 0, frames));
    stats.startLevel = PeakOf(audio, 0, edge);
    stats.endLevel = PeakOf(audio, frames - edge, frames);
    for (int s = 0; s < segments; ++s) {
        // Multiplying before dividing makes the segments meet without gaps: 10 frames in 3
        // segments give 0-3, 3-6 and 6-10. With more segments than frames some are empty and read
        // -180 dB.
        const std::size_t start = frames * static_cast<std::size_t>(s) / static_cast<std::size_t>(segments);
        const std::size_t end = frames * static_cast<std::size_t>(s + 1) / static_cast<std::size_t>(segments);
        stats.segmentRmsDb.push_back(ToDb(RmsOf(audio, start, end)));
    }
    return stats;
}

}  // namespace audiogen
