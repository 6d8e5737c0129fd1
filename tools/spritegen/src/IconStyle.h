#pragma once

#include <functional>
#include <string>

#include "Painter.h"
#include "Shapes.h"
#include "SpriteCatalog.h"

// The two looks shared by the icons. Icons are drawn in a 100 x 100 frame that is scaled to the
// sprite's pixel size.
namespace spritegen::iconstyle {

constexpr float kFrame = 100.0f;

// A square icon sprite of `pixels` size whose drawing works in the 100-unit frame.
SpriteSpec icon(std::string name, int pixels, std::function<void(Painter&)> draw);

// White glyph with a soft shadow below it, for icons that sit on coloured buttons. White keeps it
// tintable by the interface.
void glyph(Painter& painter, const ShapePtr& shape);

// A colourful item drawn as a sticker: soft shadow, darker rim, top-to-bottom gradient body.
struct Tones {
    Color top;
    Color bottom;
    Color rim;
};
void sticker(Painter& painter, const ShapePtr& shape, const Tones& tones, float rimWidth = 4.0f);
// Fills the part of `region` inside the ellipse with translucent white: the glossy highlight.
void gloss(Painter& painter, const ShapePtr& region, Vec2 centre, Vec2 radii, float opacity = 0.45f);
// A four-pointed twinkle.
void sparkle(Painter& painter, Vec2 centre, float radius);

// Gradient running down the shape's bounding box.
LinearGradient verticalGradient(const Shape& shape, Color top, Color bottom);

}  // namespace spritegen::iconstyle
