#pragma once
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tw {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// An RGBA colour with components in [0, 1].
struct Color {
    // Defaults to opaque white. The range is not enforced, and == compares the floats exactly.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

namespace Mathf {
constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Degrees wrapped into [0, 360) as fmod gives them (a negative remainder then gets a
// whole turn added), without the library call, which costs more than the rest of a
// hot loop. Taking whole turns off a float this size is exact, so the result is the
// same to the bit.
inline float WrapDegrees(float degrees) {
    if (!(std::fabs(degrees) < 3600.0f)) {
        const float d = std::fmod(degrees, 360.0f);
        return d < 0 ? d + 360.0f : d;
    }
    while (degrees >= 360.0f) degrees -= 360.0f;
    while (degrees < 0.0f) degrees += 360.0f;
    return degrees;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace Mathf

inline Color Lerp(const Color& a, const Color& b, float t) {
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t), Mathf::Lerp(a.a, b.a, t)};
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last).
Quaternion EulerDegrees(const Vector3& degrees);
inline Quaternion EulerDegrees(float x, float y, float z) { return EulerDegrees(Vector3(x, y, z)); }
// Euler angles in degrees (each in [0, 360)) of a rotation made by EulerDegrees.
Vector3 ToEulerDegrees(const Quaternion& q);

}  // namespace tw
