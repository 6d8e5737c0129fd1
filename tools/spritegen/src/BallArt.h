#pragma once

#include <vector>

#include "Rgba8Image.h"
#include "SpriteCatalog.h"

namespace spritegen {

// The 20 ball skins "Ball 1" .. "Ball 20", each a shaded sphere with its own pattern.
void addBallArt(SpriteCatalog& catalog);

// The skin size the game's 3D ball uses.
inline constexpr int kBallSkinWidth = 256;
inline constexpr int kBallSkinHeight = 128;

// The surface of every ball, in the order of the skins, unlit, as a texture wrapped once around a
// sphere: u runs around the vertical axis from the side the picture shows (+z) towards its right
// (+x), v from the top pole down. A lit 3D ball wearing it, seen from the front, shows the
// picture's pattern in the picture's pose.
std::vector<Rgba8Image> ballSkins(int width, int height);

}  // namespace spritegen
