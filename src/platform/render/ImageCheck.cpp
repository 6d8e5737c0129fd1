/*
 * Rejects a picture from its header and chunk lengths alone, without decoding pixels. Plausible
 * tests the byte count, then the dimensions, and then, for files with the PNG signature, walks the
 * chunks.
 */
#include "platform/render/ImageCheck.h"

#include <cstring>

#include <stb/stb_image.h>

namespace tw {

namespace {
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
}  // namespace

bool ImageCheck::PngChunksFit(const std::uint8_t* data, std::size_t size) {
    std::size_t at = sizeof kPngSignature;
    while (at + 12 <= size) {  // length, type, data, check sum
        const std::uint64_t length = BigEndian32(data + at);
        // Subtracting cannot wrap, as the loop condition leaves at least 12 bytes here. In a
        // 50-byte file the first chunk, at 8, may hold at most 30 bytes of data.
        if (length > size - at - 12) return false;
        const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
        at += 12 + static_cast<std::size_t>(length);
        if (end) return true;
    }
    // Without an IEND chunk, the last chunk must end exactly at the end of the file.
    return at == size;
}

bool ImageCheck::Plausible(const std::uint8_t* data, std::size_t size, std::string& problem) {
    // stb_image takes the length as an int.
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        problem = "too large a file";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels)) {
        problem = "not a picture";
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        problem = "a picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
        return false;
    }
    const bool png = size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0;
    if (png && !PngChunksFit(data, size)) {
        problem = "a chunk longer than the file";
        return false;
    }
    return true;
}

}  // namespace tw
