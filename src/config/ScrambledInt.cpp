/*
 * Maps a number to its stored image and back; with multiplier 3 and offset 7, Set(5) writes "22"
 * and Get works out (22 - 7) / 3 = 5. The multiplier must not be 0, since Get divides by it.
 */
#include "config/ScrambledInt.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "playerdata/DataHelper.h"

ScrambledInt::ScrambledInt(std::string key, std::int64_t offset, std::int64_t multiplier)
    : _key(std::move(key)), _offset(offset), _multiplier(multiplier) {}

int ScrambledInt::Get() const {
    const std::string stored = DataHelper::GetString(_key, std::to_string(_offset));
    std::int64_t image = 0;
    const auto result = std::from_chars(stored.data(), stored.data() + stored.size(), image);
    // from_chars stops at the first character it cannot use, so the end is compared too: "22x"
    // gives 0 rather than the value of 22.
    if (result.ec != std::errc() || result.ptr != stored.data() + stored.size()) return 0;
    // Images far outside what Set can write would overflow the subtraction.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 4;
    image = std::clamp(image, -kLimit, kLimit);
    const std::int64_t value = (image - _offset) / _multiplier;
    // Set accepts a negative number, but it comes back from here as 0.
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

void ScrambledInt::Set(int value) const {
    DataHelper::SetString(_key, std::to_string(static_cast<std::int64_t>(value) * _multiplier + _offset));
}
