#pragma once
#include <vector>

namespace tw {

class Texture;

// Where a mostly clear texture can show: disjoint rectangles of texels, in cells
// of a chosen size, outside which every filtered sample of the texture (wrapped
// at its edges) has alpha 0. A layer drawn only over these rectangles gives the
// same picture as the whole layer blended, without blending the empty rest.
class TextureCover {
public:
    struct Rect {
        int x0, y0, x1, y1;  // texels; x1 and y1 one past the last
    };
    static std::vector<Rect> Of(const Texture& texture, int cell);
};

}  // namespace tw
