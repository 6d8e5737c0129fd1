/*
 * Converts between packed, straight and premultiplied colours, and mixes straight ones.
 */
#include "Color.h"

#include "Vec.h"

namespace spritegen {

Color Color::hex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Color Color::withAlpha(float alpha) const { return {r, g, b, alpha}; }

// t is not clamped, and opacity is interpolated along with the colour.
Color Color::mixed(Color other, float t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

Color Color::shaded(float amount) const {
    // The target carries this colour's own opacity, so mixing leaves it unchanged. An amount of
    // -0.12 moves each channel 12% towards black.
    const Color target = amount >= 0.0f ? Color{1.0f, 1.0f, 1.0f, a} : Color{0.0f, 0.0f, 0.0f, a};
    return mixed(target, clamp01(amount >= 0.0f ? amount : -amount));
}

Premul Premul::of(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

Color Premul::straight() const {
    // A fully transparent pixel has no recoverable colour, and dividing by its alpha would fail.
    if (a <= 0.0f) return {};
    return {r / a, g / a, b / a, a};
}

}  // namespace spritegen
