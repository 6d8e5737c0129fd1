/*
 * Turns drawn pictures into checked 8-bit pixel buffers. The conversion first quantises the
 * visible pixels, then runs bleeding rounds over the clear ones, sharing a mask that records which
 * pixels already have a colour. Each round widens the coloured area by one pixel and leaves alpha
 * alone, so the picture's visible shape does not change.
 */
#include "Rgba8Image.h"

#include <cmath>
#include <stdexcept>

#include "Vec.h"

namespace spritegen {
namespace {

// Clamps before scaling, so out-of-range channels cannot wrap in the narrowing cast; 0.5 becomes
// 127.5 and rounds to 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

}  // namespace

Rgba8Image::Rgba8Image(int width, int height, std::vector<std::uint8_t> bytes)
    : width_(width), height_(height), bytes_(std::move(bytes)) {
    if (width <= 0 || height <= 0 || bytes_.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::invalid_argument("RGBA byte count does not match the image size");
}

Rgba8Image Rgba8Image::from(const Bitmap& bitmap, int bleed) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(bitmap.width()) * bitmap.height() * 4);
    std::size_t o = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x, o += 4) {
            // Tested after rounding, so a pixel too faint to show counts as clear and keeps four
            // zero bytes for the bleeding to fill.
            const std::uint8_t alpha = toByte(bitmap.pixel(x, y).a);
            if (alpha == 0) continue;
            const Color c = bitmap.pixel(x, y).straight();
            bytes[o] = toByte(c.r);
            bytes[o + 1] = toByte(c.g);
            bytes[o + 2] = toByte(c.b);
            bytes[o + 3] = alpha;
        }
    }
    Rgba8Image image(bitmap.width(), bitmap.height(), std::move(bytes));
    std::vector<bool> coloured(static_cast<std::size_t>(image.width_) * image.height_);
    for (std::size_t i = 0; i < coloured.size(); ++i) coloured[i] = image.bytes_[i * 4 + 3] != 0;
    for (int i = 0; i < bleed; ++i) image.bleedOnce(coloured);
    return image;
}

// Gives every uncoloured pixel that has a coloured 8-neighbour the mean colour of those
// neighbours, and marks it coloured. Visible pixels start out coloured.
void Rgba8Image::bleedOnce(std::vector<bool>& coloured) {
    // Reads use the old state and writes go to copies; working in place would let a colour run
    // along the scan direction within one round.
    std::vector<std::uint8_t> next = bytes_;
    std::vector<bool> nextColoured = coloured;
    auto isColoured = [&](int x, int y) { return coloured[static_cast<std::size_t>(y) * width_ + x]; };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (isColoured(x, y)) continue;
            int sum[3] = {0, 0, 0};
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_ || !isColoured(nx, ny)) continue;
                    const std::uint8_t* p = pixel(nx, ny);
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    ++count;
                }
            }
            if (count == 0) continue;
            // Adding half the count rounds to nearest: a sum of 11 over 4 neighbours gives 13 / 4
            // = 3. The alpha byte stays 0.
            for (int c = 0; c < 3; ++c)
                next[offset(x, y) + c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            nextColoured[static_cast<std::size_t>(y) * width_ + x] = true;
        }
    }
    bytes_ = std::move(next);
    coloured = std::move(nextColoured);
}

}  // namespace spritegen
