#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace tw {

// Looks at a picture file's header before it is decoded, so a small damaged or hostile
// file cannot make the decoder reserve memory it has no data for: a PNG's chunks must
// each fit in the file, and the picture must be no larger than kMaxSide on each side.
class ImageCheck {
public:
    static constexpr int kMaxSide = 4096;
    // True when the bytes may be decoded; else false with the reason in `problem`.
    static bool Plausible(const std::uint8_t* data, std::size_t size, std::string& problem);

private:
    static bool PngChunksFit(const std::uint8_t* data, std::size_t size);
};

}  // namespace tw
