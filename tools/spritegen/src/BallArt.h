#pragma once

#include "SpriteCatalog.h"

namespace spritegen {

// The 20 ball skins "Ball 1" .. "Ball 20", each a shaded sphere with its own pattern.
void addBallArt(SpriteCatalog& catalog);

}  // namespace spritegen
