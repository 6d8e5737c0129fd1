#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "Painter.h"
#include "Rgba8Image.h"

namespace spritegen {

// One picture of the game: its name (the file name without ".png"), its pixel size on the
// 1080x1920 design canvas, its nine-slice inset (0 when it is not sliced) and how to draw it.
struct SpriteSpec {
    std::string name;
    int width = 0;
    int height = 0;
    int border = 0;
    std::function<void(Painter&)> draw;
};

class SpriteCatalog {
public:
    // Throws std::invalid_argument for a repeated or unusable name, a non-positive size or a border
    // wider than half the sprite.
    void add(SpriteSpec spec);
    const std::vector<SpriteSpec>& sprites() const { return sprites_; }
    static Bitmap render(const SpriteSpec& spec);
    // A rendered sprite as it is stored: 8-bit straight alpha, colour bled into the clear pixels.
    static Rgba8Image stored(const Bitmap& rendered);
    // One line per sprite after a header line: name, width, height, border, tab-separated.
    std::string manifest() const;

private:
    std::vector<SpriteSpec> sprites_;
};

// Every sprite the game ships.
SpriteCatalog gameSprites();

}  // namespace spritegen
