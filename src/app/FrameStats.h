#pragma once
#include <vector>

// CPU time of each frame (simulation and drawing), for the run report.
class FrameStats {
public:
    FrameStats() { mMs.reserve(1 << 16); }
    void Add(double ms) { mMs.push_back(static_cast<float>(ms)); }
    std::size_t Count() const { return mMs.size(); }
    // The q-th quantile (0..1) by nearest rank; 0 when empty.
    double Quantile(double q) const;
    double Max() const;

private:
    std::vector<float> mMs;
};
