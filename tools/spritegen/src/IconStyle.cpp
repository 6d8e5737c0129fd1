/*
 * Holds the drawing styles that icons have in common. icon() wraps a drawing callback so that it
 * works in frame units at whatever pixel size is asked for, and the other functions layer shadows,
 * fills and gradients through the Painter they are given. Later fills land on top of earlier ones,
 * so shadow, rim and body must keep their order.
 */
#include "IconStyle.h"

namespace spritegen::iconstyle {

SpriteSpec icon(std::string name, int pixels, std::function<void(Painter&)> draw) {
    const float scale = static_cast<float>(pixels) / kFrame;
    return {std::move(name), pixels, pixels, 0, [scale, draw = std::move(draw)](Painter& painter) {
                // Scaling comes before drawing so that 100 units fill the sprite: 128 pixels gives
                // a factor of 1.28.
                painter.scale(scale);
                draw(painter);
            }};
}

LinearGradient verticalGradient(const Shape& shape, Color top, Color bottom) {
    const Box b = shape.bounds();
    return LinearGradient({0.0f, b.min.y}, {0.0f, b.max.y}, ColorRamp{top, bottom});
}

void glyph(Painter& painter, const ShapePtr& shape) {
    painter.shadow(*shape, Color::hex(0x000000, 0.30f), 5.0f, {0.0f, 3.0f});
    painter.fill(*shape, verticalGradient(*shape, Color::hex(0xFFFFFF), Color::hex(0xE9EEF6)));
}

void sticker(Painter& painter, const ShapePtr& shape, const Tones& tones, float rimWidth) {
    const ShapePtr rim = shapes::offset(shape, rimWidth);
    // The shadow is cast from the widened rim; cast from the body, much of it would lie hidden
    // under the rim.
    painter.shadow(*rim, Color::hex(0x000000, 0.28f), 6.0f, {0.0f, 3.5f});
    painter.fill(*rim, tones.rim);
    painter.fill(*shape, verticalGradient(*shape, tones.top, tones.bottom));
}

void gloss(Painter& painter, const ShapePtr& region, Vec2 centre, Vec2 radii, float opacity) {
    const ShapePtr area = shapes::intersect(region, shapes::ellipse(centre, radii));
    // The fade spans the clipped area's own bounds, so it completes even when the ellipse reaches
    // outside the region.
    painter.fill(*area, verticalGradient(*area, Color::hex(0xFFFFFF, opacity), Color::hex(0xFFFFFF, opacity * 0.15f)));
}

void sparkle(Painter& painter, Vec2 centre, float radius) {
    const ShapePtr twinkle = shapes::offset(shapes::star(centre, radius, radius * 0.22f, 4), radius * 0.05f);
    painter.shadow(*twinkle, Color::hex(0xFFFFFF, 0.6f), radius * 0.6f);
    painter.fill(*twinkle, Color::hex(0xFFFFFF));
}

}  // namespace spritegen::iconstyle
