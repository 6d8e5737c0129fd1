#pragma once
#include "platform/MathTypes.h"

namespace tw {

// The lighting of the 3D scene: one directional light, a sky/ground ambient, a
// rim that outlines shapes against the backdrop, and distance fog toward a colour.
// Scenes set these when they are built.
struct RenderSettings {
    Vector3 lightDirection{-0.35f, -0.8f, -0.5f};  // the way the light travels
    Color lightColor{1.0f, 0.97f, 0.92f, 1.0f};
    float lightIntensity = 0.6f;
    Color ambientSky{0.44f, 0.46f, 0.52f, 1.0f};
    Color ambientGround{0.3f, 0.28f, 0.34f, 1.0f};
    Color rimColor{1.0f, 1.0f, 1.0f, 1.0f};
    float rimStrength = 0.25f;
    float rimPower = 3.0f;
    float specularStrength = 0.25f;
    float shininess = 24.0f;
    bool fog = false;
    Color fogColor{1, 1, 1, 1};
    float fogStart = 10.0f;
    float fogEnd = 30.0f;

    static RenderSettings& Current();
    // Back to the defaults above.
    static void Reset();
};

}  // namespace tw
