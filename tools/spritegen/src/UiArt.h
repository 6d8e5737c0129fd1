#pragma once

#include "SpriteCatalog.h"

namespace spritegen {

// Panels, buttons, progress bar, badge and the plain helper pictures (white square, circle,
// fade), drawn so the interface can nine-slice them at the stated border.
void addUiArt(SpriteCatalog& catalog);

}  // namespace spritegen
