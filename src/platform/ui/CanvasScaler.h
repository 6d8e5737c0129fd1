#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

namespace tw {

// Scales a root canvas with the screen: the design is made for the reference
// resolution and the scale follows the screen's width (match 0), its height
// (match 1), or a blend in between, taken on a logarithmic scale.
class CanvasScaler final : public Component {
public:
    CanvasScaler() { mReceivesFrameCalls = false; }

    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.0f;

    float ScaleFor(Vector2 screen) const { return ScaleFactor(screen, referenceResolution, matchWidthOrHeight); }
    static float ScaleFactor(Vector2 screen, Vector2 reference, float match);
};

}  // namespace tw
