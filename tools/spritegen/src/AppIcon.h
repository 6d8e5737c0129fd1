#pragma once

#include <string>
#include <vector>

#include "SpriteCatalog.h"

namespace spritegen {

// The desktop icon: a tower of rings with the ball above it on a rounded tile,
// drawn at every size a desktop's icon theme looks for.
class AppIcon {
public:
    // The icon theme's name for the game (the desktop entry's Icon=).
    static constexpr const char* kName = "io.tumblewick.Tumblewick";
    // The square sizes of the hicolor theme the game installs, in pixels.
    static const std::vector<int>& sizes();
    static SpriteSpec at(int pixels);
    // Where an icon of `pixels` goes under an icon theme folder: "hicolor/48x48/apps/<name>.png".
    static std::string themePath(int pixels);
};

}  // namespace spritegen
