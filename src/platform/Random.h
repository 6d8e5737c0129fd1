#pragma once
#include <cstdint>
#include <random>

namespace tw {

// The engine's one source of uniform random numbers. Seeded once (--seed), so a
// seeded simulation replays exactly.
class Random {
public:
    static void InitState(std::uint64_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();

private:
    static std::mt19937_64& Engine();
};

}  // namespace tw
