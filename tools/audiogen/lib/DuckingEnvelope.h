#pragma once

#include <cstddef>
#include <vector>

namespace audiogen {

// How far other parts dip under each kick: a quick duck after the hit and a smooth recovery.
class DuckingEnvelope {
public:
    DuckingEnvelope(std::size_t frames, const std::vector<std::size_t>& triggerFrames, double releaseSeconds);

    // 0 leaves the sound alone, 1 is the deepest point of the duck.
    float Depth(std::size_t frame) const { return frame < _depth.size() ? _depth[frame] : 0.0f; }

private:
    std::vector<float> _depth;
};

}  // namespace audiogen
