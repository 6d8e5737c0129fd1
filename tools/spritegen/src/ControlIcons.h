#pragma once

#include "SpriteCatalog.h"

namespace spritegen {

// White, tintable control glyphs (play, pause, arrows, home, settings, ...) and the two
// loading indicators.
void addControlIcons(SpriteCatalog& catalog);

}  // namespace spritegen
