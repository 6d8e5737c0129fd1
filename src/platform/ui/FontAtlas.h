#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

namespace tw {

// Where a glyph's picture is in an atlas and where it sits relative to the pen.
struct AtlasGlyph {
    const Texture* texture = nullptr;    // nullptr: nothing to draw (a space)
    Vector2 boxMin{0, 0}, boxMax{0, 0};  // em, relative to the pen on the baseline, y up
    Vector2 uvTopLeft{0, 0}, uvBottomRight{0, 0};
};

// The glyph pictures of one face at one pixel size, drawn on first use (the digits
// with the atlas) into texture pages (white, coverage in alpha). Pages never move or
// grow, so the coordinates handed out stay valid; a full page is followed by a new one.
class FontAtlas {
public:
    FontAtlas(const Font& font, int pixelSize);

    const AtlasGlyph& Glyph(std::uint32_t codepoint);
    int pixelSize() const { return mPixelSize; }
    std::size_t pageCount() const { return mPages.size(); }

private:
    // Finds room for a w x h picture; returns its page and top-left pixel.
    Texture& Place(int w, int h, int& x, int& y);

    const Font& mFont;
    int mPixelSize;
    int mPageSize;
    std::vector<std::unique_ptr<Texture>> mPages;
    int mPenX = 0, mPenY = 0, mShelfHeight = 0;
    std::unordered_map<std::uint32_t, AtlasGlyph> mGlyphs;
    Font::Bitmap mScratch;
};

}  // namespace tw
