/*
 * Draws from one shared generator, so each draw shifts the sequence for later callers; Unit only
 * scales a number it is given.
 */
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace tw {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(0x5EED5EEDull);
    return engine;
}

void Random::InitState(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because INT_MIN to INT_MAX spans 4294967295. For Range(3, 6) the span is 3,
    // and a draw of 10 gives 3 + 1 = 4.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Engine()() % span));
}

float Random::Value() {
    // 24 random bits over [0, 2^24] inclusive of both ends.
    const std::uint64_t bits = Engine()() % ((1ull << 24) + 1);
    return static_cast<float>(bits) / static_cast<float>(1ull << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Unit(std::uint64_t drawn, std::uint64_t span) {
    const float unit = static_cast<float>(drawn) / static_cast<float>(span);
    // Rounding to float can reach 1.0, as (2^32 - 1) / 2^32 does, hence the cap.
    return std::min(unit, std::nextafter(1.0f, 0.0f));
}

}  // namespace tw
