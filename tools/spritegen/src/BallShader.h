#pragma once

#include <functional>

#include "Paint.h"

namespace spritegen {

// What a ball's surface is made of at one point.
struct Surface {
    Color albedo;
    float gloss = 1.0f;  // strength of the specular highlights
    float metal = 0.0f;  // 1 reflects the surroundings tinted by the albedo instead of diffusing
    float glass = 0.0f;  // 1 is a clear shell: see-through in the middle, opaque at the rim
    Color glow{};        // emitted light added on top, with its own strength in `a`
};

// The pattern of a ball: the surface at a point of the unit sphere, in the ball's own frame
// (x right, y down, z towards the viewer before the ball is turned).
using SurfacePattern = std::function<Surface(Vec3 onBall)>;

// How the ball is turned in front of the viewer, applied as tilt about x, then turn about y,
// then roll about z (degrees).
class BallPose {
public:
    BallPose(float tiltDegrees = 0.0f, float turnDegrees = 0.0f, float rollDegrees = 0.0f);
    // The ball-frame point seen in view direction `view` (a unit vector).
    Vec3 toBall(Vec3 view) const;

private:
    Vec3 rows_[3];
};

// Paints a lit sphere of radius 1 centred at the origin: soft key light from the upper left,
// sky-blue rim light, a sharp and a broad highlight. Points outside the disc take the edge colour.
class BallShader final : public Paint {
public:
    BallShader(SurfacePattern pattern, BallPose pose) : pattern_(std::move(pattern)), pose_(pose) {}
    Color at(Vec2 p) const override;
    // The ball's own colour, unlit, where the viewer looks along `view` (a unit vector in the
    // picture's frame: x right, y down, z towards the viewer): what a texture on a lit 3D ball
    // shows so that it looks like this picture from the front.
    Color skin(Vec3 view) const;

private:
    SurfacePattern pattern_;
    BallPose pose_;
};

}  // namespace spritegen
