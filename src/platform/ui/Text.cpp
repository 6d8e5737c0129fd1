/*
 * Keeps a label's characters laid out for its current rectangle and turns them into textured
 * quads. Setters that affect the layout bump a version number, and the layout is rebuilt lazily
 * when that version or the rectangle differs from what it was last built for. The public queries,
 * the atlas key and the quad building all go through this same check, so they agree on one
 * best-fit size. Quads are then emitted from the placed glyphs in back-to-front order: shadow,
 * outline, characters.
 */
#include "platform/ui/Text.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/Sprite.h"

namespace tw {
namespace {
constexpr float kFitSlack = 0.01f;
}

// The new version makes the next EnsureLayout rebuild. Changes that leave glyph positions alone,
// such as the shadow, call SetVerticesDirty directly and keep the layout.
void Text::Changed() {
    ++mTextVersion;
    SetVerticesDirty();
}

void Text::SetText(std::string_view text) {
    if (text == mText) return;
    mText.assign(text);
    Changed();
}

// Without a usable width there is nothing to cut against, so the whole text is set. If not even
// one character fits beside the ellipsis, the label shows the ellipsis alone.
void Text::SetTextCut(std::string_view text) {
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0;
    TextSettings line = mSettings;
    line.wrap = false;
    if (mBestFit) line.fontSize = mBestFitMin;  // cut only what does not fit at the smallest size
    const auto fits = [&](std::string_view candidate) {
        return TextLayout::Measure(candidate, line, INFINITY).x <= width;
    };
    if (width <= 0 || fits(text)) return SetText(text);
    // The ends of the whole characters, then the most of them that fit with the ellipsis.
    std::vector<std::size_t> ends;
    // A byte of the form 10xxxxxx continues a UTF-8 character, so an end is recorded only where
    // the next byte starts a new one. "añb" has the bytes a, two for ñ, b and gives the ends 1, 3,
    // 4; cut(2) therefore keeps 3 bytes.
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
    const auto cut = [&](std::size_t characters) {
        return std::string(text.substr(0, characters ? ends[characters - 1] : 0)) + "\u2026";
    };
    std::size_t low = 0, high = ends.size();
    while (low < high) {
        // Rounding up matters: with low = 3 and high = 4, rounding down would test 3 again and,
        // when it fits, loop forever.
        const std::size_t mid = (low + high + 1) / 2;
        if (fits(cut(mid)))
            low = mid;
        else
            high = mid - 1;
    }
    SetText(cut(low));
}

void Text::Prepare(std::string_view text) {
    (mSettings.font ? *mSettings.font : Font::Regular()).Prepare(text);
    (mSettings.boldFont ? *mSettings.boldFont : Font::Bold()).Prepare(text);
    const RectTransform* rt = rectTransform();
    mLayout.Build(text, mSettings, rt ? rt->rect() : Rect{});
    // Version 0 differs from the label's current version, so the next EnsureLayout replaces this
    // trial layout even if neither the text nor the box changes in between.
    mLaidOutVersion = 0;  // laid out for `text`, not for what the label shows
}

template <class T>
void Text::Set(T& field, T value) {
    // Setting the value a field already has costs neither a new layout nor new vertices, so
    // callers may repeat a setter freely.
    if (field == value) return;
    field = value;
    Changed();
}

void Text::SetFontSize(float size) { Set(mSettings.fontSize, size); }
void Text::SetBold(bool bold) { Set(mSettings.bold, bold); }
void Text::SetAlignment(TextAnchor alignment) { Set(mSettings.alignment, alignment); }
void Text::SetLineSpacing(float spacing) { Set(mSettings.lineSpacing, spacing); }
void Text::SetWrap(bool wrap) { Set(mSettings.wrap, wrap); }
void Text::SetTruncate(bool truncate) { Set(mSettings.truncate, truncate); }
void Text::SetRichText(bool rich) { Set(mSettings.richText, rich); }

// The label keeps the pointers and does not own the faces, so they must outlive its use of them.
void Text::SetFonts(const Font* regular, const Font* bold) {
    mSettings.font = regular;
    mSettings.boldFont = bold;
    Changed();
}

// Swapped limits are put in order: 40 and 10 give the range 10 to 40. The lower limit is kept at 1
// or more so that best fit does not try a zero size.
void Text::SetBestFit(bool on, float minSize, float maxSize) {
    mBestFit = on;
    mBestFitMin = std::max(1.0f, std::min(minSize, maxSize));
    mBestFitMax = std::max(minSize, maxSize);
    Changed();
}

void Text::SetShadow(std::optional<Effect> shadow) {
    mShadow = shadow;
    SetVerticesDirty();
}

void Text::SetOutline(std::optional<Effect> outline) {
    mOutline = outline;
    SetVerticesDirty();
}

// Measured at the set font size, not at the one best fit picks. The infinite width switches
// wrapping off in Measure.
float Text::preferredWidth() const {
    return TextLayout::Measure(mText, mSettings, std::numeric_limits<float>::infinity()).x;
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    const float width = rt && mSettings.wrap ? rt->rect().width : std::numeric_limits<float>::infinity();
    // A rectangle with no width yet is measured unwrapped.
    return TextLayout::Measure(mText, mSettings, width > 0 ? width : std::numeric_limits<float>::infinity()).y;
}

const TextLayout& Text::layout() const {
    const RectTransform* rt = rectTransform();
    EnsureLayout(rt ? rt->rect() : Rect{});
    return mLayout;
}

float Text::appliedFontSize() const {
    // Called for its side effect: mAppliedScale belongs to the last layout and may be out of date
    // until this has run.
    layout();
    return mSettings.fontSize * mAppliedScale;
}

void Text::EnsureLayout(const Rect& box) const {
    // The box is compared with its position as well as its size, because glyph pens are stored in
    // the box's coordinates.
    if (mLaidOutVersion == mTextVersion && mLaidOutBox == box) return;
    mLaidOutVersion = mTextVersion;
    mLaidOutBox = box;
    mAppliedScale = 1.0f;
    // A font size of zero or less cannot be scaled to a candidate size, since the scale is a
    // division by it.
    if (!mBestFit || mSettings.fontSize <= 0) {
        mLayout.Build(mText, mSettings, box);
        return;
    }
    // The largest whole size that fits, by bisection (fitting only gets easier as the size drops).
    const auto fits = [&](float size) {
        // Each trial overwrites mLayout, so after the search it holds the last size tried, not
        // necessarily the best one. That is why the final Build below is needed.
        mLayout.Build(mText, mSettings, box, size / mSettings.fontSize);
        const Vector2 used = mLayout.size();
        // With wrapping on, lines are broken to the width, so only the height decides.
        return used.y <= box.height + kFitSlack && (mSettings.wrap || used.x <= box.width + kFitSlack);
    };
    int lo = static_cast<int>(std::ceil(mBestFitMin)), hi = static_cast<int>(std::floor(mBestFitMax));
    // If no size fits, the smallest is used and the text overflows. For 10 to 40 with 28 the
    // largest that fits, the search tries 25, 33, 29, 27 and 28.
    int best = lo;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (fits(static_cast<float>(mid))) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // A scale rather than a size, so runs with their own <size> shrink or grow along: font size 20
    // and best 28 give 1.4, and a <size=30> run is drawn at 42.
    mAppliedScale = static_cast<float>(best) / mSettings.fontSize;
    mLayout.Build(mText, mSettings, box, mAppliedScale);
}

int Text::PixelScaleKey(const RectTransform& rt, float pixelsPerUnit) const {
    // The layout must come first, as it settles the best-fit scale used in the key.
    EnsureLayout(rt.rect());
    return Font::AtlasIndexFor(mSettings.fontSize * mAppliedScale * pixelsPerUnit);
}

// One pass over the characters: a null effectColor draws them as themselves, otherwise they are a
// shadow or outline copy in that single colour, which overrides <color> tags.
void Text::AddGlyphQuads(float pixelsPerUnit, Vector2 offset, const Color* effectColor,
                         std::vector<LocalQuad>& out) const {
    // Going through the lines skips newline characters and truncated lines, whose glyphs are still
    // in the glyph array.
    for (const TextLine& line : mLayout.lines()) {
        for (int i = line.first; i < line.first + line.count; ++i) {
            const PlacedGlyph& g = mLayout.glyphs()[static_cast<std::size_t>(i)];
            LocalQuad q;
            Rect box;
            if (g.element->isSprite) {
                // Sprites cast no shadow or outline. One that was not found keeps its space in the
                // line but draws nothing.
                if (effectColor || !g.element->sprite) continue;
                const Sprite& sprite = *g.element->sprite;
                box = g.spriteBox;
                q.uvs = {sprite.UvAt({0, 0}), sprite.UvAt({1, 0}), sprite.UvAt({1, 1}), sprite.UvAt({0, 1})};
                q.texture = sprite.texture.get();
                q.ownColor = true;
            } else {
                // The atlas is chosen by size in pixels, while the glyph box below is scaled by
                // the size in local units, so a denser screen changes the sharpness and not the
                // layout.
                const AtlasGlyph& glyph = g.font->AtlasFor(g.size * pixelsPerUnit).Glyph(g.element->codepoint);
                if (!glyph.texture) continue;
                box = Rect::FromMinMax(g.pen + glyph.boxMin * g.size, g.pen + glyph.boxMax * g.size);
                const Vector2 tl = glyph.uvTopLeft, br = glyph.uvBottomRight;
                // Same order as the corners below: bottom-left, bottom-right, top-right, top-left.
                q.uvs = {Vector2(tl.x, br.y), br, Vector2(br.x, tl.y), tl};
                q.texture = glyph.texture;
                if (effectColor) {
                    q.color = *effectColor;
                    q.ownColor = true;
                } else if (g.element->hasColor) {
                    q.color = g.element->color;
                    q.ownColor = true;
                }
            }
            box.x += offset.x;
            box.y += offset.y;
            q.corners = {box.min(), Vector2(box.x + box.width, box.y), box.max(), Vector2(box.x, box.y + box.height)};
            out.push_back(q);
        }
    }
}

void Text::BuildQuads(const RectTransform& rt, float pixelsPerUnit, std::vector<LocalQuad>& out) {
    EnsureLayout(rt.rect());
    // Reserves room for each pass: with both shadow and outline that is 1 + 1 + 4 = 6 copies.
    const std::size_t copies = 1 + (mShadow ? 1 : 0) + (mOutline ? 4 : 0);
    out.reserve(TextLayout::kReservedGlyphs * copies);
    if (mShadow) AddGlyphQuads(pixelsPerUnit, mShadow->distance, &mShadow->color, out);
    if (mOutline) {
        const Vector2 d = mOutline->distance;
        // All four sign combinations are drawn, so the signs of the outline's distance make no
        // difference.
        for (const Vector2 offset : {Vector2(d.x, d.y), Vector2(-d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, -d.y)})
            AddGlyphQuads(pixelsPerUnit, offset, &mOutline->color, out);
    }
    AddGlyphQuads(pixelsPerUnit, Vector2(0), nullptr, out);
}

}  // namespace tw
