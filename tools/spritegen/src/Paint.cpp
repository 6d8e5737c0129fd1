/*
 * Works out the colour of a paint at a point. The gradients turn the point into a position along
 * their ramp, by projection, scaled distance or angle, and ColorRamp::sample does the
 * interpolation.
 */
#include "Paint.h"

#include <cmath>
#include <stdexcept>

namespace spritegen {

ColorRamp::ColorRamp(std::initializer_list<std::pair<float, Color>> stops) : stops_(stops) {
    if (stops_.empty()) throw std::invalid_argument("a colour ramp needs a stop");
}

ColorRamp::ColorRamp(std::initializer_list<Color> colours) {
    if (colours.size() == 0) throw std::invalid_argument("a colour ramp needs a stop");
    const float last = static_cast<float>(colours.size() - 1);
    float i = 0.0f;
    // Three colours land at 0, 0.5 and 1; a single colour lands at 0, avoiding a division by zero.
    for (Color c : colours) stops_.emplace_back(last > 0.0f ? i++ / last : 0.0f, c);
}

// Stops must be in ascending order, because the scan settles on the first one at or beyond t.
Color ColorRamp::sample(float t) const {
    if (t <= stops_.front().first) return stops_.front().second;
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        const auto& [t1, c1] = stops_[i];
        if (t > t1) continue;
        const auto& [t0, c0] = stops_[i - 1];
        const float k = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
        return (Premul::of(c0) * (1.0f - k) + Premul::of(c1) * k).straight();
    }
    return stops_.back().second;
}

Color LinearGradient::at(Vec2 p) const {
    const Vec2 axis = to_ - from_;
    // The end points must differ, since the squared axis length is the divisor.
    return ramp_.sample(dot(p - from_, axis) / dot(axis, axis));
}

Color RadialGradient::at(Vec2 p) const {
    const Vec2 q = p - centre_;
    return ramp_.sample(length(Vec2{q.x / radii_.x, q.y / radii_.y}));
}

Color ConicGradient::at(Vec2 p) const {
    const Vec2 q = p - centre_;
    float turns = (std::atan2(q.y, q.x) * 180.0f / std::numbers::pi_v<float> - start_) / 360.0f;
    // Wraps negative angles into a full turn: -0.25 becomes 0.75.
    turns -= std::floor(turns);
    return ramp_.sample(turns);
}

}  // namespace spritegen
