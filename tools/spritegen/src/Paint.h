#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "Color.h"
#include "Vec.h"

namespace spritegen {

// What colour a filled region has at a point (in the same frame as the region).
class Paint {
public:
    virtual ~Paint() = default;
    virtual Color at(Vec2 p) const = 0;
};

class SolidPaint final : public Paint {
public:
    explicit SolidPaint(Color c) : c_(c) {}
    Color at(Vec2) const override { return c_; }

private:
    Color c_;
};

// Colours along 0..1, interpolated between stops in premultiplied form (so fading to transparent
// never darkens) and held constant beyond the first and last stop.
class ColorRamp {
public:
    ColorRamp(std::initializer_list<std::pair<float, Color>> stops);
    // An even ramp through the given colours.
    ColorRamp(std::initializer_list<Color> colours);
    Color sample(float t) const;

private:
    std::vector<std::pair<float, Color>> stops_;
};

class LinearGradient final : public Paint {
public:
    LinearGradient(Vec2 from, Vec2 to, ColorRamp ramp) : from_(from), to_(to), ramp_(std::move(ramp)) {}
    Color at(Vec2 p) const override;

private:
    Vec2 from_;
    Vec2 to_;
    ColorRamp ramp_;
};

// Ramp position 0 at the centre and 1 on the ellipse with the given radii.
class RadialGradient final : public Paint {
public:
    RadialGradient(Vec2 centre, Vec2 radii, ColorRamp ramp) : centre_(centre), radii_(radii), ramp_(std::move(ramp)) {}
    RadialGradient(Vec2 centre, float radius, ColorRamp ramp)
        : RadialGradient(centre, {radius, radius}, std::move(ramp)) {}
    Color at(Vec2 p) const override;

private:
    Vec2 centre_;
    Vec2 radii_;
    ColorRamp ramp_;
};

// Ramp position by angle around `centre`: 0 at `startDegrees`, rising clockwise to 1 after a full turn.
class ConicGradient final : public Paint {
public:
    ConicGradient(Vec2 centre, float startDegrees, ColorRamp ramp)
        : centre_(centre), start_(startDegrees), ramp_(std::move(ramp)) {}
    Color at(Vec2 p) const override;

private:
    Vec2 centre_;
    float start_;
    ColorRamp ramp_;
};

}  // namespace spritegen
