/*
 * Paints two small pictures in code, a soft disc and a strip of ring colours, by starting from
 * opaque white and overwriting bytes. Each is made on the first call and kept in a static, so a
 * material may hold its address.
 */
#include "authored/TowerTextures.h"

#include <cmath>

#include "platform/MathTypes.h"

namespace {
constexpr int kDiscSize = 64;
}

const tw::Texture& TowerTextures::SoftDisc() {
    static const auto texture = [] {
        auto t = tw::Texture::Solid(kDiscSize, kDiscSize, 0xffffffffu);
        const float half = kDiscSize * 0.5f;
        for (int y = 0; y < kDiscSize; ++y)
            for (int x = 0; x < kDiscSize; ++x) {
                // Measures from the pixel's centre in units of the half width: 0 in the middle, 1
                // at the rim. Corners exceed 1 and are clamped to transparent.
                const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
                const float a = tw::Mathf::Clamp01(1.0f - d);
                // Writes the fourth byte of the pixel, its alpha, and leaves the colour white. The
                // smoothstep curve is flat at both ends, so neither rim nor middle shows an edge:
                // a = 0.25 gives 39.
                t->pixels[static_cast<std::size_t>(y * kDiscSize + x) * 4 + 3] =
                    static_cast<std::uint8_t>(a * a * (3.0f - 2.0f * a) * 255.0f);
            }
        return t;
    }();
    return *texture;
}

const tw::Texture& TowerTextures::PlanetRingShades() {
    static const auto texture = [] {
        constexpr int kSteps = 64;
        // Left, middle and right: the picture's pale-to-orange, kept light enough to stand
        // out from dark themes.
        constexpr tw::Color kShades[] = {{1.0f, 0.9f, 0.72f}, {1.0f, 0.85f, 0.63f}, {0.99f, 0.78f, 0.52f}};
        auto t = tw::Texture::Solid(kSteps, 1, 0xffffffffu);
        for (int i = 0; i < kSteps; ++i) {
            // A point a turn u about the ring lies sin(u) of its radius to the right.
            const float u = (static_cast<float>(i) + 0.5f) / kSteps;
            const float right = 0.5f + 0.5f * std::sin(u * 2.0f * tw::Mathf::PI);
            // Each half of the range is stretched to 0..1 for its own pair of shades, so right =
            // 0.75 lies midway between the second and third.
            const tw::Color c = right < 0.5f ? tw::Lerp(kShades[0], kShades[1], right * 2.0f)
                                             : tw::Lerp(kShades[1], kShades[2], right * 2.0f - 1.0f);
            std::uint8_t* p = &t->pixels[static_cast<std::size_t>(i) * 4];
            // Adding 0.5 rounds to the nearest byte: 0.72 gives 184, and 1.0 still gives 255.
            p[0] = static_cast<std::uint8_t>(c.r * 255.0f + 0.5f);
            p[1] = static_cast<std::uint8_t>(c.g * 255.0f + 0.5f);
            p[2] = static_cast<std::uint8_t>(c.b * 255.0f + 0.5f);
        }
        return t;
    }();
    return *texture;
}
