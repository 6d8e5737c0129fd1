#pragma once
#include <cstdint>
#include <string_view>

namespace tw {

// FNV-1a over the bytes of `text`: the same number on every machine and C++ library
// (std::hash is each library's own), for what is kept or shown.
constexpr std::uint64_t kFnv1aOffset = 14695981039346656037ull;
inline std::uint64_t Fnv1a(std::string_view text, std::uint64_t seed = kFnv1aOffset) {
    std::uint64_t hash = seed;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

}  // namespace tw
