/*
 * Packs glyph pictures in rows, called shelves, on square texture pages and remembers the outcome
 * for each code point. On a miss, Glyph has the font rasterize into a shared scratch bitmap, asks
 * Place for room, copies the coverage into alpha and works out the em box and texture coordinates.
 * The pen and shelf height describe the newest page only, so older pages are not filled further.
 */
#include "platform/ui/FontAtlas.h"

namespace tw {
namespace {
constexpr int kPadding = 2;  // empty pixels around each glyph, so filtering never bleeds
}

FontAtlas::FontAtlas(const Font& font, int pixelSize)
    : mFont(font), mPixelSize(pixelSize), mPageSize(pixelSize <= 40 ? 512 : 1024) {
    // Counters and timers change their digits while the game runs; drawn now, a new
    // digit never has to be drawn in the middle of play. So are the characters the
    // game asked its face to have ready.
    for (std::uint32_t digit = '0'; digit <= '9'; ++digit) Glyph(digit);
    // Characters prepared after this point arrive through Font::Prepare instead.
    for (std::uint32_t codepoint : font.prepared()) Glyph(codepoint);
}

Texture& FontAtlas::Place(int w, int h, int& x, int& y) {
    // On a 512 page with the pen at 480, a width of 30 just fits (480 + 30 + 2), while 31 starts a
    // new shelf.
    if (!mPages.empty() && mPenX + w + kPadding > mPageSize) {  // next shelf
        mPenX = 0;
        mPenY += mShelfHeight;
        mShelfHeight = 0;
    }
    // Tested after the shelf change, since moving down may be what overflows the page.
    if (mPages.empty() || mPenY + h + kPadding > mPageSize) {  // next page
        auto page = std::make_unique<Texture>();
        page->width = page->height = mPageSize;
        page->pixels.assign(static_cast<std::size_t>(mPageSize) * static_cast<std::size_t>(mPageSize) * 4, 0);
        // Empty pixels are white with zero alpha, so filtering at a glyph's edge fades it without
        // a dark fringe.
        for (std::size_t i = 0; i < page->pixels.size(); i += 4)
            page->pixels[i] = page->pixels[i + 1] = page->pixels[i + 2] = 255;
        mPages.push_back(std::move(page));
        mPenX = mPenY = mShelfHeight = 0;
    }
    x = mPenX + kPadding;
    y = mPenY + kPadding;
    mPenX += w + kPadding;
    mShelfHeight = std::max(mShelfHeight, h + kPadding);
    return *mPages.back();
}

const AtlasGlyph& FontAtlas::Glyph(std::uint32_t codepoint) {
    if (auto it = mGlyphs.find(codepoint); it != mGlyphs.end()) return it->second;
    AtlasGlyph glyph;
    // Guarantees that a picture fits on an empty page; Place does not check this itself.
    const int limit = mPageSize - 2 * kPadding;
    if (mFont.Rasterize(codepoint, static_cast<float>(mPixelSize), mScratch) && mScratch.width <= limit &&
        mScratch.height <= limit) {
        int x = 0, y = 0;
        Texture& page = Place(mScratch.width, mScratch.height, x, y);
        for (int row = 0; row < mScratch.height; ++row)
            for (int col = 0; col < mScratch.width; ++col)
                page.pixels[(static_cast<std::size_t>(y + row) * static_cast<std::size_t>(mPageSize) +
                             static_cast<std::size_t>(x + col)) *
                                4 +
                            3] = mScratch.coverage[static_cast<std::size_t>(row * mScratch.width + col)];
        ++page.version;
        const float size = static_cast<float>(mPixelSize);
        const float side = static_cast<float>(mPageSize);
        glyph.texture = &page;
        // The bitmap's y runs down and the box's runs up, so the signs flip. At size 40, top -30
        // and height 32 give a box from -0.05 to 0.75 em.
        glyph.boxMin = {static_cast<float>(mScratch.left) / size,
                        -static_cast<float>(mScratch.top + mScratch.height) / size};
        glyph.boxMax = {static_cast<float>(mScratch.left + mScratch.width) / size,
                        -static_cast<float>(mScratch.top) / size};
        glyph.uvTopLeft = {static_cast<float>(x) / side, static_cast<float>(y) / side};
        glyph.uvBottomRight = {static_cast<float>(x + mScratch.width) / side,
                               static_cast<float>(y + mScratch.height) / side};
    }
    // Failures are stored too, with a null texture, so a space is rasterized once. References to
    // map elements survive later insertions.
    return mGlyphs.emplace(codepoint, glyph).first->second;
}

}  // namespace tw
