#pragma once
#include "platform/ui/UiLinked.h"

namespace tw {

// Clips everything drawn on this element and below it to the element's
// rectangle (its screen-aligned bounds when rotated); the pointer does not reach
// clipped-away parts either. Nested masks clip to their common part.
class RectMask final : public UiLinked<RectMask, &RectTransform::Links::mask> {};

}  // namespace tw
