#pragma once

#include <vector>

#include "Color.h"

namespace spritegen {

// A picture being drawn: premultiplied floating-point pixels, row by row from the top, fully
// transparent when created.
class Bitmap {
public:
    Bitmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    Premul pixel(int x, int y) const { return pixels_[index(x, y)]; }

    // Source-over compositing of `source` onto the pixel at (x, y).
    void blend(int x, int y, Premul source);
    // Composites `source` with its top-left corner at (left, top); parts outside are cut off.
    void draw(const Bitmap& source, int left, int top);

private:
    int index(int x, int y) const { return y * width_ + x; }

    int width_;
    int height_;
    std::vector<Premul> pixels_;
};

}  // namespace spritegen
