#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

// Gems and scores are added with this: a sum beyond what an int holds stops at the
// largest (or smallest) int instead of wrapping round.
constexpr int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
