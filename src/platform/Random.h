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
    // A draw of `span` possible values (an engine's output less its minimum) as a float in
    // [0, 1). Spelt out here because the standard's distributions are each C++ library's
    // own, and the browser build's library is not the desktop's.
    static float Unit(std::uint64_t drawn, std::uint64_t span);

private:
    static std::mt19937_64& Engine();
};

}  // namespace tw
