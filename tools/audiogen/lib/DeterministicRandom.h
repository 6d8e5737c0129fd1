#pragma once

#include <cstdint>
#include <span>

namespace audiogen {

// SplitMix64: a small, fast generator whose sequence depends only on the seed, so every render repeats exactly.
class DeterministicRandom {
public:
    explicit DeterministicRandom(std::uint64_t seed);

    std::uint64_t NextBits();
    double NextUnit();    // [0, 1)
    float NextBipolar();  // [-1, 1)
    int NextInt(int low, int highInclusive);
    bool Chance(double probability);
    std::size_t PickWeighted(std::span<const double> weights);

private:
    std::uint64_t _state;
};

}  // namespace audiogen
