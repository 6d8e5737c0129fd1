#pragma once

#include <initializer_list>
#include <vector>

#include "Shape.h"
#include "Transform.h"

// Building blocks for filled regions. Angles are in degrees, clockwise on screen from the +x axis.
namespace spritegen::shapes {

ShapePtr circle(Vec2 centre, float radius);
ShapePtr ellipse(Vec2 centre, Vec2 radii);
// Rectangle with rounded corners (radius 0 gives sharp corners).
ShapePtr rect(Box box, float cornerRadius = 0.0f);
// Any simple polygon, either winding.
ShapePtr polygon(std::vector<Vec2> points);
// Star polygon with `points` tips; the first tip points at `degrees`.
ShapePtr star(Vec2 centre, float outerRadius, float innerRadius, int points, float degrees = -90.0f);
// Heart centred on `centre`, `size` wide and about 0.91 * `size` high.
ShapePtr heart(Vec2 centre, float size);

// Round-capped strokes along open curves.
ShapePtr segment(Vec2 from, Vec2 to, float width);
ShapePtr path(std::vector<Vec2> points, float width);
ShapePtr arc(Vec2 centre, float radius, float startDegrees, float sweepDegrees, float width);

// Grows the region by `amount` (negative shrinks it); growing rounds convex corners.
ShapePtr offset(ShapePtr shape, float amount);
// A band of `width` centred on the edge of the region.
ShapePtr outline(ShapePtr shape, float width);
ShapePtr unite(std::initializer_list<ShapePtr> parts);
ShapePtr unite(std::vector<ShapePtr> parts);
ShapePtr intersect(ShapePtr a, ShapePtr b);
ShapePtr subtract(ShapePtr from, ShapePtr cut);
// The region moved into a parent frame by `transform`.
ShapePtr transformed(ShapePtr shape, Transform transform);
ShapePtr rotated(ShapePtr shape, Vec2 pivot, float degrees);

}  // namespace spritegen::shapes
