/*
 * Draws every number from one shared 64-bit Mersenne Twister, so an extra draw anywhere shifts all
 * later results.
 */
#include "platform/Random.h"

namespace tw {

std::mt19937_64& Random::Engine() {
    // The fixed starting seed makes runs repeat even without InitState.
    static std::mt19937_64 engine(0x5EED5EEDull);
    return engine;
}

void Random::InitState(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first: the span from INT_MIN to INT_MAX is 4294967295, too large for int.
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

}  // namespace tw
