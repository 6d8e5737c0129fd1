/*
 * Draws the soft round shadow texture pixel by pixel on first use and returns the same one from
 * then on.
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
                // Measures from the pixel's centre, with 1 at the rim. Corner pixels reach about
                // 1.39 and are clamped to alpha 0.
                const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
                const float a = tw::Mathf::Clamp01(1.0f - d);
                // Writes the fourth byte of the pixel, its alpha. The smoothstep curve flattens at
                // both ends, so no edge shows: halfway out a is 0.5, giving 127.
                t->pixels[static_cast<std::size_t>(y * kDiscSize + x) * 4 + 3] =
                    static_cast<std::uint8_t>(a * a * (3.0f - 2.0f * a) * 255.0f);
            }
        return t;
    }();
    return *texture;
}
