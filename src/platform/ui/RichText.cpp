/*
 * Turns a string into a flat list of styled elements, one for each character or sprite. Parse
 * walks the text and offers each bracketed piece to ApplyTag, which either changes the running
 * Style, appends a sprite or refuses the piece. What is refused is shown as ordinary text through
 * DecodeUtf8. Each element carries a copy of the style in force, so its reader needs no knowledge
 * of the tags.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "platform/ui/SpriteLibrary.h"

namespace tw {
namespace {
constexpr std::uint32_t kReplacement = 0xFFFD;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The value after "key=": quoted or up to the next space. Consumes it from `rest`.
std::string_view TakeValue(std::string_view& rest) {
    // For "icon" index=2 with the quotes, this returns icon and leaves the index part in the rest.
    // A missing end quote gives an empty value and consumes nothing after the leading spaces,
    // which makes the callers refuse the tag.
    rest = Trim(rest);
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
        const char quote = rest.front();
        const std::size_t end = rest.find(quote, 1);
        if (end == std::string_view::npos) return {};
        const std::string_view value = rest.substr(1, end - 1);
        rest.remove_prefix(end + 1);
        return value;
    }
    const std::size_t end = rest.find(' ');
    const std::string_view value = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return value;
}

// Takes # with six or eight hex digits; without the last pair alpha stays 1. For example, #FF8000
// gives 1, about 0.502 and 0.
std::optional<Color> ParseHexColor(std::string_view v) {
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v.front() != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < v.size(); ++i) {
        unsigned value = 0;
        const char* begin = v.data() + 1 + i * 2;
        const auto result = std::from_chars(begin, begin + 2, value, 16);
        // The end pointer is checked too, because a pair such as 1G would otherwise pass as 1.
        if (result.ec != std::errc() || result.ptr != begin + 2) return std::nullopt;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<float> ParseNumber(std::string_view v) {
    float value = 0;
    const auto result = std::from_chars(v.data(), v.data() + v.size(), value);
    // The whole value must be a number, so 24px is refused, as are zero and negative sizes.
    if (result.ec != std::errc() || result.ptr != v.data() + v.size() || value <= 0) return std::nullopt;
    return value;
}

// The style in force, changed by tags.
struct Style {
    // A count rather than a flag, so that closing an inner b tag leaves the outer one in force.
    int bold = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;

    TextElement Element() const {
        TextElement e;
        e.bold = bold > 0;
        // Zero means that no size tag is open.
        e.size = sizes.empty() ? 0.0f : sizes.back();
        e.hasColor = !colors.empty();
        if (e.hasColor) e.color = colors.back();
        return e;
    }
};

// Applies one tag (the text between the angle brackets); false when it is not markup.
bool ApplyTag(std::string_view tag, Style& style, std::vector<TextElement>& out) {
    // Closing tags end the innermost open one; a stray closing tag is dropped.
    if (tag == "b" || tag == "/b") {
        // Held at zero, or a stray closing tag would cancel the next opening one.
        style.bold = std::max(0, style.bold + (tag == "b" ? 1 : -1));
        return true;
    }
    if (tag == "/color") {
        if (!style.colors.empty()) style.colors.pop_back();
        return true;
    }
    if (tag == "/size") {
        if (!style.sizes.empty()) style.sizes.pop_back();
        return true;
    }
    const std::size_t nameEnd = tag.find_first_of("= ");
    const std::string_view name = tag.substr(0, nameEnd);
    std::string_view rest = nameEnd == std::string_view::npos ? std::string_view() : tag.substr(nameEnd);
    std::string_view value;
    if (!rest.empty() && rest.front() == '=') {
        rest.remove_prefix(1);
        value = TakeValue(rest);
    }
    if (name == "color") {
        const auto color = ParseHexColor(value);
        // Checked before the push, so a refused tag leaves the style as it was. Leftover text
        // after the value also refuses it.
        if (!color || !Trim(rest).empty()) return false;
        style.colors.push_back(*color);
        return true;
    }
    if (name == "size") {
        const auto size = ParseNumber(value);
        if (!size || !Trim(rest).empty()) return false;
        style.sizes.push_back(*size);
        return true;
    }
    if (name == "sprite") {
        // Further attributes: name="..." (when not given after sprite=) and index=N (unused: names pick sprites).
        while (!Trim(rest).empty()) {
            rest = Trim(rest);
            const std::size_t eq = rest.find('=');
            if (eq == std::string_view::npos) return false;
            const std::string_view key = rest.substr(0, eq);
            rest.remove_prefix(eq + 1);
            const std::string_view attribute = TakeValue(rest);
            // A name attribute replaces a value given directly after sprite=, and of several names
            // the last one counts.
            if (key == "name")
                value = attribute;
            else if (key != "index")
                return false;
        }
        if (value.empty()) return false;
        TextElement e = style.Element();
        e.isSprite = true;
        e.sprite = SpriteLibrary::Find(value);
        out.push_back(e);
        return true;
    }
    return false;
}
}  // namespace

// Needs pos inside the text and moves it on by at least one byte, which is what lets the loop in
// Parse end. Broken sequences yield the replacement character and skip just the lead byte, so
// decoding picks up again at the next one.
std::uint32_t RichText::DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    std::uint32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
        length = 2, cp = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, cp = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, cp = lead & 0x07;
    else {
        ++pos;
        return kReplacement;
    }
    if (pos + static_cast<std::size_t>(length) > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += static_cast<std::size_t>(length);
    static constexpr std::uint32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses values written with more bytes than needed (C0 80 would give 0, below 0x80),
    // surrogates and values beyond Unicode's range. The whole sequence has been consumed by then.
    if (cp < kShortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

void RichText::Parse(std::string_view text, bool markup, std::vector<TextElement>& out) {
    out.clear();
    Style style;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (markup && text[pos] == '<') {
            const std::size_t close = text.find('>', pos + 1);
            // A refused piece costs only its opening bracket, and scanning goes on right behind
            // it. In "a < b <b>x</b>" the first bracket pairs with the first closing one, is
            // refused and shown, and the real b tag is still found.
            if (close != std::string_view::npos && ApplyTag(text.substr(pos + 1, close - pos - 1), style, out)) {
                pos = close + 1;
                continue;
            }
        }
        TextElement e = style.Element();
        e.codepoint = DecodeUtf8(text, pos);
        out.push_back(e);
    }
}

}  // namespace tw
