/*
 * Stores a picture as premultiplied pixels and composites single pixels or whole bitmaps onto it.
 */
#include "Bitmap.h"

#include <algorithm>
#include <stdexcept>

namespace spritegen {

Bitmap::Bitmap(int width, int height) : width_(width), height_(height) {
    // Checked before the casts below, which would turn a negative size into a huge one.
    if (width <= 0 || height <= 0) throw std::invalid_argument("bitmap size must be positive");
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

void Bitmap::blend(int x, int y, Premul source) {
    Premul& dst = pixels_[index(x, y)];
    // Half-transparent white over opaque black gives 0.5 + 0 * 0.5 = 0.5, still opaque.
    dst = source + dst * (1.0f - source.a);
}

void Bitmap::draw(const Bitmap& source, int left, int top) {
    // blend() checks no bounds, so the rectangle is clipped here: a 20-wide source at left = -5
    // fills columns 0 to 14 from its columns 5 to 19. Without overlap the loops do not run.
    const int x0 = std::max(0, left);
    const int y0 = std::max(0, top);
    const int x1 = std::min(width_, left + source.width());
    const int y1 = std::min(height_, top + source.height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) blend(x, y, source.pixel(x - left, y - top));
}

}  // namespace spritegen
