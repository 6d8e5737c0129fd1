/*
 * Fits the width to the full height first and falls back to the full width when that is too wide:
 * aspect 0.5 in 1000x800 gives 400x800 at x = 300.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace tw {

Letterbox Letterbox::Fit(int outerWidth, int outerHeight, float aspect) {
    outerWidth = std::max(outerWidth, 1);
    outerHeight = std::max(outerHeight, 1);
    if (aspect <= 0) return {0, 0, outerWidth, outerHeight};
    const int widthForHeight = static_cast<int>(std::lround(static_cast<float>(outerHeight) * aspect));
    Letterbox box;
    if (widthForHeight <= outerWidth) {
        box.width = std::max(widthForHeight, 1);
        box.height = outerHeight;
    } else {
        box.width = outerWidth;
        box.height = std::clamp(static_cast<int>(std::lround(static_cast<float>(outerWidth) / aspect)), 1, outerHeight);
    }
    // An odd pixel left over goes to the right or top bar.
    box.x = (outerWidth - box.width) / 2;
    box.y = (outerHeight - box.height) / 2;
    return box;
}

}  // namespace tw
