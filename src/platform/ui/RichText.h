#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/MathTypes.h"

namespace tw {

class Sprite;

// One unit of text to lay out: a character, or a sprite drawn inline as a
// glyph-sized box, with the style the markup gave it.
struct TextElement {
    std::uint32_t codepoint = 0;
    bool isSprite = false;
    const Sprite* sprite = nullptr;  // nullptr for a sprite that could not be found
    bool bold = false;
    float size = 0.0f;  // 0: the text's own size
    bool hasColor = false;
    Color color;
};

// Reads UTF-8 text with the label markup: <b>...</b>, <color=#RRGGBB> or
// <color=#RRGGBBAA> ... </color>, <size=N> ... </size> and
// <sprite="Name" index=0> (also <sprite=Name> and <sprite name="Name">), the
// sprite coming from the sprite library. Anything else in angle brackets, and
// every tag when markup is off, is plain text. Malformed UTF-8 reads as U+FFFD.
class RichText {
public:
    static void Parse(std::string_view text, bool markup, std::vector<TextElement>& out);
    // Decodes one character at `pos` and moves past it.
    static std::uint32_t DecodeUtf8(std::string_view text, std::size_t& pos);
};

}  // namespace tw
