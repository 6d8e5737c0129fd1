/*
 * Composes and inverts similarity transforms held as a scaled rotation plus an offset.
 */
#include "Transform.h"

namespace spritegen {

// The offset is in local units, so it is scaled and rotated before becoming the new origin.
Transform Transform::translated(Vec2 offset) const { return {a_, b_, apply(offset)}; }

Transform Transform::rotated(float degrees) const {
    const float c = std::cos(radians(degrees));
    const float s = std::sin(radians(degrees));
    return {a_ * c - b_ * s, b_ * c + a_ * s, t_};
}

Transform Transform::scaled(float factor) const { return {a_ * factor, b_ * factor, t_}; }

Vec2 Transform::invert(Vec2 parent) const {
    const Vec2 d = parent - t_;
    // Dividing by the squared scale undoes it, so the scale must not be 0.
    const float s2 = a_ * a_ + b_ * b_;
    return {(a_ * d.x + b_ * d.y) / s2, (-b_ * d.x + a_ * d.y) / s2};
}

float Transform::scale() const { return std::sqrt(a_ * a_ + b_ * b_); }

}  // namespace spritegen
