#pragma once

#include <memory>

#include "Vec.h"

namespace spritegen {

// Axis-aligned rectangle.
struct Box {
    Vec2 min;
    Vec2 max;

    Box grown(float margin) const { return {{min.x - margin, min.y - margin}, {max.x + margin, max.y + margin}}; }
    Box united(const Box& o) const {
        return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
                {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
    }
    Box intersected(const Box& o) const {
        return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
                {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    }
    Vec2 centre() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

// A filled region given by its signed distance: negative inside, positive outside, zero on the
// edge. Distances are exact or close to exact near the edge, which is all anti-aliasing needs.
class Shape {
public:
    virtual ~Shape() = default;
    virtual float distance(Vec2 p) const = 0;
    // A box that holds every point with a negative distance.
    virtual Box bounds() const = 0;
};

using ShapePtr = std::shared_ptr<const Shape>;

}  // namespace spritegen
