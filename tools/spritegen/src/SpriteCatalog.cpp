/*
 * Collects sprite definitions, checks each as it is added, and turns them into pixels and a text
 * manifest. Drawing and conversion to the stored form are separate steps, so a caller can also use
 * the drawn bitmap itself. The sprite groups append in a fixed order, which is also the manifest's
 * order.
 */
#include "SpriteCatalog.h"

#include <algorithm>
#include <stdexcept>

#include "BallArt.h"
#include "ControlIcons.h"
#include "ItemIcons.h"
#include "UiArt.h"

namespace spritegen {

void SpriteCatalog::add(SpriteSpec spec) {
    // A tab or newline would break the manifest's columns and rows, and a slash would alter the
    // file path built from the name.
    if (spec.name.empty() || spec.name.find_first_of("\t\n/") != std::string::npos)
        throw std::invalid_argument("bad sprite name \"" + spec.name + "\"");
    if (spec.width <= 0 || spec.height <= 0) throw std::invalid_argument("sprite " + spec.name + " has no size");
    // Exactly half is allowed: a sprite 40 high may have a border of 20.
    if (spec.border < 0 || 2 * spec.border > std::min(spec.width, spec.height))
        throw std::invalid_argument("sprite " + spec.name + " has a border wider than half of it");
    if (std::any_of(sprites_.begin(), sprites_.end(), [&](const SpriteSpec& s) { return s.name == spec.name; }))
        throw std::invalid_argument("sprite " + spec.name + " is defined twice");
    sprites_.push_back(std::move(spec));
}

Bitmap SpriteCatalog::render(const SpriteSpec& spec) {
    Bitmap bitmap(spec.width, spec.height);
    Painter painter(bitmap);
    spec.draw(painter);
    return bitmap;
}

Rgba8Image SpriteCatalog::stored(const Bitmap& rendered) {
    constexpr int kBleedPixels = 4;
    return Rgba8Image::from(rendered, kBleedPixels);
}

std::string SpriteCatalog::manifest() const {
    std::string text = "name\twidth\theight\tborder\n";
    for (const SpriteSpec& s : sprites_)
        text += s.name + '\t' + std::to_string(s.width) + '\t' + std::to_string(s.height) + '\t' +
                std::to_string(s.border) + '\n';
    return text;
}

SpriteCatalog gameSprites() {
    SpriteCatalog catalog;
    addItemIcons(catalog);
    addControlIcons(catalog);
    addUiArt(catalog);
    addBallArt(catalog);
    return catalog;
}

}  // namespace spritegen
