/*
 * Computes repeatable 3D noise from hashed integer cells, with no tables or stored state. The
 * point is split into a cell and a position inside it, and the cell's coordinates and the seed are
 * hashed to pseudo-random numbers. value() blends the hashes at the eight cell corners, fractal()
 * stacks several such layers, and cells() uses hashes to place feature points and measure
 * distances to them.
 */
#include "Noise.h"

#include <limits>

namespace spritegen::noise {
namespace {

// Each step is reversible, so different inputs never collide here. Zero maps to zero, which is why
// hash() first combines the seed with a constant.
std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// A plain cast rounds towards zero and would put -0.5 and 0.5 in the same cell; floor gives -1 and
// 0.
int cellOf(float v) { return static_cast<int>(std::floor(v)); }

// Hash of a lattice cell to 0..1.
float hash(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = mix(seed ^ 0x9E3779B9u);
    h = mix(h ^ static_cast<std::uint32_t>(x));
    h = mix(h ^ static_cast<std::uint32_t>(y));
    h = mix(h ^ static_cast<std::uint32_t>(z));
    // Keeping 24 bits lets a float hold the number exactly, so the result stays below 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

float value(Vec3 p, std::uint32_t seed) {
    const int x = cellOf(p.x), y = cellOf(p.y), z = cellOf(p.z);
    // The curve is flat at both ends, which hides creases at cell borders; 0.25 becomes 0.156.
    auto fade = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float fx = fade(p.x - static_cast<float>(x));
    const float fy = fade(p.y - static_cast<float>(y));
    const float fz = fade(p.z - static_cast<float>(z));
    auto lerp1 = [](float a, float b, float t) { return a + (b - a) * t; };
    auto corner = [&](int dx, int dy, int dz) { return hash(x + dx, y + dy, z + dz, seed); };
    const float x00 = lerp1(corner(0, 0, 0), corner(1, 0, 0), fx);
    const float x10 = lerp1(corner(0, 1, 0), corner(1, 1, 0), fx);
    const float x01 = lerp1(corner(0, 0, 1), corner(1, 0, 1), fx);
    const float x11 = lerp1(corner(0, 1, 1), corner(1, 1, 1), fx);
    return lerp1(lerp1(x00, x10, fy), lerp1(x01, x11, fy), fz);
}

// octaves must be at least 1, otherwise the final division is 0 / 0. Dividing by the summed
// weights (0.875 for three layers) keeps the range at 0..1.
float fractal(Vec3 p, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += value(p, seed + static_cast<std::uint32_t>(i)) * weight;
        total += weight;
        p = p * 2.0f;
        weight *= 0.5f;
    }
    return sum / total;
}

CellDistances cells(Vec3 p, std::uint32_t seed) {
    const int x = cellOf(p.x), y = cellOf(p.y), z = cellOf(p.z);
    CellDistances d{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int cx = x + dx, cy = y + dy, cz = z + dz;
                const Vec3 point{static_cast<float>(cx) + hash(cx, cy, cz, seed),
                                 static_cast<float>(cy) + hash(cx, cy, cz, seed + 1),
                                 static_cast<float>(cz) + hash(cx, cy, cz, seed + 2)};
                const float dist = length(point - p);
                if (dist < d.nearest) {
                    // The old nearest distance must move to second before it is overwritten.
                    d.second = d.nearest;
                    d.nearest = dist;
                } else if (dist < d.second) {
                    d.second = dist;
                }
            }
    return d;
}

}  // namespace spritegen::noise
