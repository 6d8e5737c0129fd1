#pragma once
#include <array>
#include <cstdint>

// CPU time of each frame (simulation and drawing), for the run report. Times are
// counted in logarithmic bins one percent wide, so memory stays the same however
// long the run; a quantile is read to within that percent, the maximum exactly.
class FrameStats {
public:
    void Add(double ms);
    std::uint64_t Count() const { return _count; }
    // The q-th quantile (0..1) by nearest rank, within a bin's width; 0 when empty.
    double Quantile(double q) const;
    double Max() const { return _max; }

    // Times from 0.1 microseconds to 100 seconds fall in their own bin; others in the end bins.
    static constexpr double kLowestMs = 1e-4;
    static constexpr double kBinRatio = 1.01;
    static constexpr std::size_t kBins = 2084;

private:
    static std::size_t BinOf(double ms);
    std::array<std::uint64_t, kBins> _bins{};
    std::uint64_t _count = 0;
    double _min = 0, _max = 0;
};
