#pragma once

#include <cstdint>

namespace spritegen {

// Straight (not premultiplied) colour with components in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // 0xRRGGBB with the given opacity.
    static Color hex(std::uint32_t rgb, float alpha = 1.0f);

    Color withAlpha(float alpha) const;
    // Straight interpolation towards `other` (t = 0 keeps this colour).
    Color mixed(Color other, float t) const;
    // Moves the colour towards white (amount > 0) or black (amount < 0), keeping the opacity.
    Color shaded(float amount) const;
};

// Premultiplied colour, the form pixels are stored and blended in.
struct Premul {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static Premul of(Color c);
    Color straight() const;
};

constexpr Premul operator+(Premul x, Premul y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Premul operator*(Premul x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }

}  // namespace spritegen
