#pragma once

#include "Vec.h"

namespace spritegen {

// Similarity transform (uniform scale, rotation, translation) from a local frame to the parent
// frame: parent = offset + scale * rotate(local).
class Transform {
public:
    Transform() = default;

    // Each of these returns this transform followed, on the local side, by the given step, so
    // successive calls nest like a drawing-state stack.
    Transform translated(Vec2 offset) const;
    Transform rotated(float degrees) const;
    Transform scaled(float factor) const;

    Vec2 apply(Vec2 local) const { return {a_ * local.x - b_ * local.y + t_.x, b_ * local.x + a_ * local.y + t_.y}; }
    Vec2 invert(Vec2 parent) const;
    // Length of a local unit in the parent frame.
    float scale() const;

private:
    Transform(float a, float b, Vec2 t) : a_(a), b_(b), t_(t) {}

    float a_ = 1.0f;  // scale * cos(angle)
    float b_ = 0.0f;  // scale * sin(angle)
    Vec2 t_{};
};

}  // namespace spritegen
