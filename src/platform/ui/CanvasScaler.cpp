/*
 * Blends the width and height ratios in logarithms, avoiding undefined ones by returning 1 for
 * non-positive sizes.
 */
#include "platform/ui/CanvasScaler.h"

namespace tw {

float CanvasScaler::ScaleFactor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    // Ratios of 2 and 0.5 at match 0.5 cancel out to scale 1.
    const float byWidth = std::log(screen.x / reference.x);
    const float byHeight = std::log(screen.y / reference.y);
    return std::exp(Mathf::Lerp(byWidth, byHeight, Mathf::Clamp01(match)));
}

}  // namespace tw
