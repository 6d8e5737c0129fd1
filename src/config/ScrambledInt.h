#pragma once
#include <cstdint>
#include <string>

// A whole number that the preference store never holds as the plain number: it keeps
// value × multiplier + offset, worked out in 64 bits and stored as decimal text, and
// reads it back by the inverse map with integer division. An absent key reads as the
// image of 0; a value read back is clamped to [0, the largest int].
class ScrambledInt {
public:
    ScrambledInt(std::string key, std::int64_t offset, std::int64_t multiplier);

    int Get() const;
    void Set(int value) const;

private:
    std::string _key;
    std::int64_t _offset;
    std::int64_t _multiplier;
};
