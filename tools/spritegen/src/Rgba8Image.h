#pragma once

#include <cstdint>
#include <vector>

#include "Bitmap.h"

namespace spritegen {

// 8-bit straight-alpha RGBA pixels, the form pictures are stored in.
class Rgba8Image {
public:
    Rgba8Image(int width, int height, std::vector<std::uint8_t> bytes);
    // Rounds a drawn picture to 8 bits per channel and un-premultiplies it. Fully transparent pixels
    // take the colour of their visible neighbours (up to `bleed` pixels away), so that filtering a
    // scaled sprite does not pull dark fringes into its edges.
    static Rgba8Image from(const Bitmap& bitmap, int bleed);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    const std::uint8_t* pixel(int x, int y) const { return &bytes_[offset(x, y)]; }

private:
    std::size_t offset(int x, int y) const { return (static_cast<std::size_t>(y) * width_ + x) * 4; }
    void bleedOnce(std::vector<bool>& coloured);

    int width_;
    int height_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace spritegen
