#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

namespace tw {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, -1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective view of the scene from its object's pose: it looks along its
// local -Z axis with +Y up. Screen points are in pixels from the bottom-left of
// the screen (Screen::width x Screen::height).
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 100.0f;
    Color backgroundColor{0.2f, 0.3f, 0.45f, 1.0f};

    // The first enabled camera on an active object, or null.
    static Camera* main();

    float aspect() const;
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const { return ProjectionFor(aspect()); }
    Matrix4 ProjectionFor(float aspectRatio) const;
    Vector3 forward() const;

    // x, y in screen pixels; z = distance in front of the camera along its view axis.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The inverse: a screen point at distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the camera through a screen point.
    Ray ScreenPointToRay(const Vector2& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tw
