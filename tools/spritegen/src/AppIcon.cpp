/*
 * Draws the game's desktop icon and names the place of each size in an icon theme. One drawing in
 * fixed coordinates, centred on x = 50, serves all sizes: at() hands drawIcon() to the shared icon
 * style together with the pixel size. The picture is painted from back to front, so the order of
 * the calls in drawIcon() decides what covers what.
 */
#include "AppIcon.h"

#include "IconStyle.h"

namespace spritegen {
namespace {

namespace sh = shapes;

Color hex(std::uint32_t rgb, float alpha = 1.0f) { return Color::hex(rgb, alpha); }

// One ring floor seen from above and in front: a flat ellipse with a gap cut
// out where the ball falls through.
void drawFloor(Painter& p, float y, float halfWidth) {
    const ShapePtr ring = sh::ellipse({50, y}, {halfWidth, halfWidth * 0.32f});
    // The wedge starts at the floor's centre and reaches 1.2 half widths to the right, past the
    // rim, so the cut opens the outer edge: for halfWidth 34 it ends at x = 90.8 while the floor
    // ends at 84.
    const ShapePtr gap = sh::polygon(
        {{50, y}, {50 + halfWidth * 1.2f, y + halfWidth * 0.2f}, {50 + halfWidth * 1.2f, y + halfWidth * 0.9f}});
    const ShapePtr piece = sh::subtract(ring, gap);
    p.shadow(*piece, hex(0x1A0A40, 0.35f), 3.0f, {0, 2.0f});
    p.fill(*piece, iconstyle::verticalGradient(*piece, hex(0xFFFFFF), hex(0xD9DEEA)));
    p.fill(*sh::intersect(piece, sh::ellipse({50 - halfWidth * 0.55f, y + halfWidth * 0.1f}, {9, 3})), hex(0xF0305A));
}

void drawIcon(Painter& p) {
    const ShapePtr tile = sh::rect({{6, 6}, {94, 94}}, 20);
    p.shadow(*tile, hex(0x000000, 0.3f), 3.0f, {0, 1.5f});
    p.fill(*tile, iconstyle::verticalGradient(*tile, hex(0x8A5CFF), hex(0x2B8CFF)));
    const ShapePtr pole = sh::rect({{45, 34}, {55, 94}}, 0);
    p.fill(*sh::intersect(pole, tile), iconstyle::verticalGradient(*pole, hex(0xFF8FB8), hex(0xE0407A)));
    // Floors go from top to bottom, each a little wider, because each one overlaps the front edge
    // of the floor above: the first reaches down to about 58.9, the second starts at about 54.5.
    drawFloor(p, 48, 34);
    drawFloor(p, 66, 36);
    drawFloor(p, 84, 38);
    // The ball's lowest point, 24 + 10 = 34, meets the top of the pole.
    const ShapePtr ball = sh::circle({50, 24}, 10);
    p.shadow(*ball, hex(0x000000, 0.3f), 3.0f, {0, 2.0f});
    p.fill(*ball, iconstyle::verticalGradient(*ball, hex(0xFFD54A), hex(0xFF7A1F)));
    iconstyle::gloss(p, ball, {46, 19}, {5, 3.5f}, 0.8f);
}

}  // namespace

const std::vector<int>& AppIcon::sizes() {
    // Built once on the first call, so the returned reference stays valid for later callers.
    static const std::vector<int> all = {16, 24, 32, 48, 64, 128, 256, 512};
    return all;
}

SpriteSpec AppIcon::at(int pixels) { return iconstyle::icon(kName, pixels, drawIcon); }

std::string AppIcon::themePath(int pixels) {
    const std::string size = std::to_string(pixels);
    return "hicolor/" + size + "x" + size + "/apps/" + kName + ".png";
}

}  // namespace spritegen
