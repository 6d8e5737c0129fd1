#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>

double FrameStats::Quantile(double q) const {
    if (mMs.empty()) return 0;
    std::vector<float> sorted = mMs;
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::ceil(q * static_cast<double>(sorted.size()));
    const std::size_t index = static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1;
    return sorted[index];
}

double FrameStats::Max() const { return mMs.empty() ? 0 : *std::max_element(mMs.begin(), mMs.end()); }
