#pragma once

#include <vector>

#include "Bitmap.h"
#include "Paint.h"
#include "Shape.h"
#include "Transform.h"

namespace spritegen {

// Draws shapes into a bitmap through a current transform. Edges are anti-aliased from the
// signed distance: a pixel is covered by 0.5 - distance (in pixels), clamped to 0..1.
class Painter {
public:
    explicit Painter(Bitmap& target) : target_(target) {}

    void save() { stack_.push_back(transform_); }
    void restore();
    void translate(Vec2 offset) { transform_ = transform_.translated(offset); }
    void rotate(float degrees) { transform_ = transform_.rotated(degrees); }
    void scale(float factor) { transform_ = transform_.scaled(factor); }

    // `paintSamples` > 1 averages the paint over that many sub-pixel rows and columns, for paints
    // with hard edges of their own.
    void fill(const Shape& shape, const Paint& paint, int paintSamples = 1);
    void fill(const Shape& shape, Color colour);
    // The shape blurred with a Gaussian of standard deviation `blur` / 2 (local units) and moved
    // by `offset`: soft drop shadows and glows.
    void shadow(const Shape& shape, Color colour, float blur, Vec2 offset = {});

private:
    template <typename CoverageAt>
    void cover(Box localBounds, float margin, CoverageAt coverageAt, const Paint& paint, int paintSamples);
    Color samplePaint(const Paint& paint, int x, int y, int samples) const;

    Bitmap& target_;
    Transform transform_;
    std::vector<Transform> stack_;
};

}  // namespace spritegen
