#pragma once

#include <cstdint>

#include "Vec.h"

// Deterministic lattice noise for ball surfaces: the same point always gives the same value.
namespace spritegen::noise {

// Smooth value noise in 0..1.
float value(Vec3 p, std::uint32_t seed);
// Sum of `octaves` value-noise layers, each twice the frequency and half the weight; 0..1.
float fractal(Vec3 p, int octaves, std::uint32_t seed);

// Distances to the nearest and second-nearest of one random point per lattice cell.
struct CellDistances {
    float nearest;
    float second;
};
CellDistances cells(Vec3 p, std::uint32_t seed);

}  // namespace spritegen::noise
