/*
 * Lays sprites out in rows of a given width, then draws them over an opaque checkered backdrop.
 * Placement runs first because the sheet's height depends on it.
 */
#include "ContactSheet.h"

#include <algorithm>

namespace spritegen {
namespace {

constexpr int kGap = 16;
constexpr int kChecker = 16;

struct Placement {
    int left;
    int top;
};

}  // namespace

Bitmap ContactSheet::compose(const std::vector<Bitmap>& sprites, int width) {
    std::vector<Placement> places;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const Bitmap& s : sprites) {
        // The second test keeps a sprite wider than the sheet from wrapping out of an empty row;
        // draw() cuts it off instead. At width 800, three 200-pixel sprites fit, as a fourth would
        // need 880.
        if (x + s.width() + kGap > width && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += s.width() + kGap;
        rowHeight = std::max(rowHeight, s.height());
    }
    // The last row is still open, so its height is added here. An empty list gives a bare strip 32
    // pixels high.
    Bitmap sheet(width, y + rowHeight + kGap);
    const Premul light = Premul::of(Color::hex(0x7A8296));
    const Premul dark = Premul::of(Color::hex(0x646B7D));
    for (int py = 0; py < sheet.height(); ++py)
        for (int px = 0; px < sheet.width(); ++px)
            sheet.blend(px, py, ((px / kChecker + py / kChecker) % 2 == 0) ? light : dark);
    for (std::size_t i = 0; i < sprites.size(); ++i) sheet.draw(sprites[i], places[i].left, places[i].top);
    return sheet;
}

}  // namespace spritegen
