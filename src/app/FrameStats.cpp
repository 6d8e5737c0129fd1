/*
 * Sorts frame times into logarithmic bins as they arrive and reads quantiles back by walking the
 * bins' running total.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>

std::size_t FrameStats::BinOf(double ms) {
    // The negated test also sends NaN to bin 0, along with zero and negative times, before the
    // logarithm.
    if (!(ms > kLowestMs)) return 0;
    const double bin = std::floor(std::log(ms / kLowestMs) / std::log(kBinRatio));
    return static_cast<std::size_t>(std::min(bin, static_cast<double>(kBins - 1)));
}

void FrameStats::Add(double ms) {
    ++_bins[BinOf(ms)];
    _min = _count == 0 ? ms : std::min(_min, ms);
    _max = _count == 0 ? ms : std::max(_max, ms);
    ++_count;
}

double FrameStats::Quantile(double q) const {
    if (_count == 0) return 0;
    // With 4 frames, q 0.5 gives rank 2; q 0 is raised to rank 1, the shortest time's bin.
    const double rank = std::clamp(std::ceil(q * static_cast<double>(_count)), 1.0, static_cast<double>(_count));
    std::uint64_t seen = 0;
    std::size_t bin = 0;
    for (; bin < kBins; ++bin) {
        seen += _bins[bin];
        if (static_cast<double>(seen) >= rank) break;
    }
    // The bin's geometric middle, never outside what was seen.
    const double middle = kLowestMs * std::pow(kBinRatio, static_cast<double>(bin) + 0.5);
    return std::clamp(middle, _min, _max);
}
