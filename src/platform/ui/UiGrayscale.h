#pragma once
#include "platform/ui/UiLinked.h"

namespace tw {

// While enabled, every graphic on this element and below it is drawn desaturated
// (the grey-out look of a locked control).
class UiGrayscale final : public UiLinked<UiGrayscale, &RectTransform::Links::grayscale> {};

}  // namespace tw
