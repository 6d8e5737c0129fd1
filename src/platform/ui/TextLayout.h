#pragma once
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RichText.h"

namespace tw {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// How a text is to be laid out.
struct TextSettings {
    const Font* font = nullptr;      // the regular face (Font::Regular() when null)
    const Font* boldFont = nullptr;  // <b> and bold text (Font::Bold() when null)
    // A character the chosen face lacks is laid out in DejaVu (regular or bold).
    float fontSize = 40.0f;
    bool bold = false;
    bool richText = true;
    bool wrap = true;       // break lines to the box width
    bool truncate = false;  // drop lines that do not fit the box height
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// A character or inline sprite placed by the layout, in the box's space.
struct PlacedGlyph {
    Vector2 pen{0, 0};  // where it starts on its baseline
    float size = 0;     // font size it is drawn at
    float advance = 0;
    const TextElement* element = nullptr;
    const Font* font = nullptr;
    Rect spriteBox;  // inline sprites: the box drawn into (ascent to descent high)
};

struct TextLine {
    int first = 0, count = 0;  // range of glyphs
    float width = 0;           // without trailing spaces
    float height = 0;
    float baseline = 0;
};

// Breaks text into lines and places every character and inline sprite: words
// wrap at spaces (a word longer than the line breaks between characters), '\n'
// starts a new line, lines are aligned in the box. Everything is measured from
// the faces' metrics, so it needs no graphics context.
class TextLayout {
public:
    // Room kept from the first layout on: a text of up to this many glyphs (a score,
    // a combo word) changes without allocating.
    static constexpr std::size_t kReservedGlyphs = 16;

    // Lays `text` out in `box`; sizes (and <size> tags) are multiplied by `sizeScale`.
    void Build(std::string_view text, const TextSettings& settings, const Rect& box, float sizeScale = 1.0f);
    // Lays out already-parsed elements (kept by the caller while the result is used).
    void Build(const std::vector<TextElement>& elements, const TextSettings& settings, const Rect& box,
               float sizeScale = 1.0f);

    const std::vector<PlacedGlyph>& glyphs() const { return mGlyphs; }
    const std::vector<TextLine>& lines() const { return mLines; }
    // The widest line and the height of all lines.
    Vector2 size() const { return mSize; }

    // The size the text wants: unwrapped when wrapWidth is infinite.
    static Vector2 Measure(std::string_view text, const TextSettings& settings, float wrapWidth);

private:
    void BreakLines(const TextSettings& settings, float maxWidth, float sizeScale);
    void Place(const TextSettings& settings, const Rect& box);

    std::vector<TextElement> mElements;
    std::vector<PlacedGlyph> mGlyphs;
    std::vector<TextLine> mLines;
    Vector2 mSize{0, 0};
};

}  // namespace tw
