#pragma once

#include <vector>

#include "Bitmap.h"

namespace spritegen {

// All sprites at their own size, packed row by row on a checkered backdrop, for reviewing the
// whole set in one picture.
class ContactSheet {
public:
    static Bitmap compose(const std::vector<Bitmap>& sprites, int width);
};

}  // namespace spritegen
