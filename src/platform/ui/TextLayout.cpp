/*
 * Turns styled text elements into positioned glyphs in three steps: each element gets a face, size
 * and advance, the glyphs are split into lines, and the lines are aligned in the box. Later steps
 * rely on earlier ones, since line breaking sums the advances and placing turns each line's
 * provisional baseline into a real position. Lines refer to glyphs by index range, and glyphs
 * point back to their elements. Measuring runs the same steps on a temporary layout, so measured
 * and displayed text break alike.
 */
#include "platform/ui/TextLayout.h"

#include <cmath>
#include <limits>

#include "platform/ui/Sprite.h"

namespace tw {
namespace {
// Absorbs float rounding, so that text measured to a width still fits a box of exactly that width.
constexpr float kFitSlack = 0.01f;
constexpr std::size_t kReservedLines = 4;

// Only the plain space is a place to break; a tab or no-break space counts as part of a word.
bool IsSpace(const PlacedGlyph& g) { return !g.element->isSprite && g.element->codepoint == ' '; }
bool IsNewline(const PlacedGlyph& g) { return !g.element->isSprite && g.element->codepoint == '\n'; }
}  // namespace

void TextLayout::Build(std::string_view text, const TextSettings& settings, const Rect& box, float sizeScale) {
    mElements.reserve(kReservedGlyphs);
    RichText::Parse(text, settings.richText, mElements);
    Build(mElements, settings, box, sizeScale);
}

// The glyphs keep pointers into `elements`, so that vector must stay alive and unchanged for as
// long as the glyphs are used.
void TextLayout::Build(const std::vector<TextElement>& elements, const TextSettings& settings, const Rect& box,
                       float sizeScale) {
    const Font& regular = settings.font ? *settings.font : Font::Regular();
    const Font& bold = settings.boldFont ? *settings.boldFont : Font::Bold();
    mGlyphs.reserve(kReservedGlyphs);
    mLines.reserve(kReservedLines);
    mGlyphs.clear();
    for (const TextElement& e : elements) {
        // Dropped so that "\r\n" breaks the line once and "\r" takes no room.
        if (!e.isSprite && e.codepoint == '\r') continue;
        PlacedGlyph g;
        g.element = &e;
        g.font = (e.bold || settings.bold) ? &bold : &regular;
        // A face chosen for its look may lack a language's letters: those come from DejaVu.
        if (!e.isSprite && !g.font->Has(e.codepoint))
            g.font = (e.bold || settings.bold) ? &Font::Bold() : &Font::Regular();
        g.size = (e.size > 0 ? e.size : settings.fontSize) * sizeScale;
        if (e.isSprite) {
            // An inline sprite is as tall as the regular face from descent to ascent. With ascent
            // 0.9, descent -0.2 and size 20 the height is 22, and an aspect of 2 makes the advance
            // 44.
            const float height = (regular.ascent() - regular.descent()) * g.size;
            g.advance = height * (e.sprite ? e.sprite->aspect() : 1.0f);
        } else if (e.codepoint != '\n') {
            g.advance = g.font->Advance(e.codepoint) * g.size;
            if (!mGlyphs.empty()) {
                PlacedGlyph& previous = mGlyphs.back();
                // Kerning goes into the previous glyph's advance, so line widths and pen positions
                // include it without further work. It is applied only within one face and size.
                if (!previous.element->isSprite && previous.font == g.font && previous.size == g.size)
                    previous.advance += g.font->Kerning(previous.element->codepoint, e.codepoint) * g.size;
            }
        }
        mGlyphs.push_back(g);
    }
    // A box without width would otherwise put every character on its own line.
    const bool wrap = settings.wrap && box.width > 0;
    BreakLines(settings, wrap ? box.width : std::numeric_limits<float>::infinity(), sizeScale);
    Place(settings, box);
}

// Fills each line greedily and starts a new one at a newline or before the glyph that would pass
// maxWidth. An infinite maxWidth leaves only the newlines.
void TextLayout::BreakLines(const TextSettings& settings, float maxWidth, float sizeScale) {
    const Font& regular = settings.font ? *settings.font : Font::Regular();
    mLines.clear();
    const int count = static_cast<int>(mGlyphs.size());
    const auto finish = [&](int first, int end) {
        TextLine line;
        line.first = first;
        line.count = end - first;
        // Trailing spaces stay in the line's range but not in its width, so they do not shift
        // centred or right-aligned text.
        int visibleEnd = end;
        while (visibleEnd > first && IsSpace(mGlyphs[static_cast<std::size_t>(visibleEnd - 1)])) --visibleEnd;
        float biggest = 0;
        for (int i = first; i < end; ++i) {
            const PlacedGlyph& g = mGlyphs[static_cast<std::size_t>(i)];
            if (i < visibleEnd) line.width += g.advance;
            biggest = std::max(biggest, g.size);
        }
        // An empty line has no glyph to take a height from, so it gets the label's own size.
        if (biggest <= 0) biggest = settings.fontSize * sizeScale;
        line.height = biggest * regular.lineHeight() * settings.lineSpacing;
        line.baseline = biggest * regular.ascent();  // distance below the line's top, until placed
        mLines.push_back(line);
    };
    int lineStart = 0, lastSpace = -1;
    float x = 0;
    for (int i = 0; i < count; ++i) {
        const PlacedGlyph& g = mGlyphs[static_cast<std::size_t>(i)];
        if (IsNewline(g)) {
            finish(lineStart, i);
            lineStart = i + 1;
            lastSpace = -1;
            x = 0;
            continue;
        }
        // Spaces may hang over the edge, and the first glyph of a line is accepted however wide it
        // is, so a break cannot produce an empty line. With advances of 10 and a width of 45, "aa
        // bbb" overflows at the second b (40 + 10): "aa " is finished with width 20 and the next
        // line starts at the first b.
        if (!IsSpace(g) && i > lineStart && x + g.advance > maxWidth + kFitSlack) {
            if (lastSpace >= lineStart) {  // break after the last space
                finish(lineStart, lastSpace + 1);
                lineStart = lastSpace + 1;
                x = 0;
                // The glyphs between the space and this one have moved to the new line, so their
                // advances are counted again.
                for (int j = lineStart; j < i; ++j) x += mGlyphs[static_cast<std::size_t>(j)].advance;
            } else {  // a word longer than the line
                finish(lineStart, i);
                lineStart = i;
                x = 0;
            }
            // The remembered space now belongs to a finished line and must not be used for another
            // break.
            lastSpace = -1;
        }
        if (IsSpace(g)) lastSpace = i;
        x += g.advance;
    }
    // Runs even with nothing left, so empty text has one line, and text ending in a newline has an
    // empty last line.
    finish(lineStart, count);
}

void TextLayout::Place(const TextSettings& settings, const Rect& box) {
    const Font& regular = settings.font ? *settings.font : Font::Regular();
    float height = 0, width = 0;
    for (const TextLine& line : mLines) {
        height += line.height;
        width = std::max(width, line.width);
    }
    // Taken before truncation, so best fit still sees that the full text is too tall.
    mSize = {width, height};
    const int anchor = static_cast<int>(settings.alignment);
    // The alignment value counts row by row from the top left: 5 is column 2, row 1, the right
    // edge at middle height.
    const int column = anchor % 3, row = anchor / 3;
    const float spare = box.height - height;
    // y points up, so lines are placed downwards from `top`. A text 60 high in a box from 0 to 100
    // starts at 100, 80 or 60 for the three rows. Text taller than the box makes `spare` negative,
    // and the middle row then overflows equally above and below.
    float top = box.y + box.height - (row == 0 ? 0.0f : row == 1 ? spare * 0.5f : spare);
    std::size_t kept = 0;
    for (TextLine& line : mLines) {
        // The first line that reaches below the box ends the loop, which drops it and all the
        // lines after it.
        if (settings.truncate && top - line.height < box.y - kFitSlack) break;
        // Until here the baseline was a distance below the line's top; this makes it a position,
        // so Place may run only once per BreakLines.
        line.baseline = top - line.baseline;
        float x = box.x + (column == 0 ? 0.0f : column == 1 ? (box.width - line.width) * 0.5f : box.width - line.width);
        for (int i = line.first; i < line.first + line.count; ++i) {
            PlacedGlyph& g = mGlyphs[static_cast<std::size_t>(i)];
            g.pen = {x, line.baseline};
            if (g.element->isSprite)
                g.spriteBox = {x, line.baseline + regular.descent() * g.size, g.advance,
                               (regular.ascent() - regular.descent()) * g.size};
            x += g.advance;
        }
        top -= line.height;
        ++kept;
    }
    // Only the lines are cut; the glyphs of dropped lines stay in mGlyphs without a valid
    // position.
    mLines.resize(kept);
}

Vector2 TextLayout::Measure(std::string_view text, const TextSettings& settings, float wrapWidth) {
    TextLayout layout;
    TextSettings s = settings;
    // An infinite width means no wrapping. Truncation is off because the box has no height and
    // would drop lines.
    s.wrap = std::isfinite(wrapWidth);
    s.truncate = false;
    layout.Build(text, s, Rect{0, 0, s.wrap ? wrapWidth : 0.0f, 0});
    return layout.size();
}

}  // namespace tw
