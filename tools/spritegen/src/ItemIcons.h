#pragma once

#include "SpriteCatalog.h"

namespace spritegen {

// Full-colour item icons: gem, video ad, heart, stars, lock, record disk, hand, gift, trophy, shop.
void addItemIcons(SpriteCatalog& catalog);

}  // namespace spritegen
