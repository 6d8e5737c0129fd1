/*
 * Keeps a histogram of frame times: Add drops a time into its bin, and Quantile walks the bins
 * upward until enough samples are passed.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>

std::size_t FrameStats::BinOf(double ms) {
    // Written as a negation so that NaN also lands in bin 0.
    if (!(ms > kLowestMs)) return 0;
    // For 1 ms this is log(10000) / log(1.01), about 925.6, so bin 925.
    const double bin = std::floor(std::log(ms / kLowestMs) / std::log(kBinRatio));
    return static_cast<std::size_t>(std::min(bin, static_cast<double>(kBins - 1)));
}

void FrameStats::Add(double ms) {
    ++mBins[BinOf(ms)];
    mMin = mCount == 0 ? ms : std::min(mMin, ms);
    mMax = mCount == 0 ? ms : std::max(mMax, ms);
    ++mCount;
}

double FrameStats::Quantile(double q) const {
    if (mCount == 0) return 0;
    // At least 1, or q = 0 would stop at an empty bin 0; the median of 5 samples is rank 3.
    const double rank = std::clamp(std::ceil(q * static_cast<double>(mCount)), 1.0, static_cast<double>(mCount));
    std::uint64_t seen = 0;
    std::size_t bin = 0;
    for (; bin < kBins; ++bin) {
        seen += mBins[bin];
        if (static_cast<double>(seen) >= rank) break;
    }
    // The bin's geometric middle, never outside what was seen.
    const double middle = kLowestMs * std::pow(kBinRatio, static_cast<double>(bin) + 0.5);
    return std::clamp(middle, mMin, mMax);
}
