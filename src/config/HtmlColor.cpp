/*
 * Reads a web colour into four floats from 0 to 1, one channel at a time, and gives no value at
 * the first thing that does not fit.
 */
#include "config/HtmlColor.h"

#include <array>

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<tw::Color> HtmlColor::Parse(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    const std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // One digit per channel in the short forms, two in the long ones, so n / width is 3 or 4
    // channels either way.
    const std::size_t width = n <= 4 ? 1 : 2;
    // Alpha keeps this 1 when the text has only three channels.
    std::array<float, 4> channels{1, 1, 1, 1};
    for (std::size_t c = 0; c < n / width; ++c) {
        int value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const int digit = HexDigit(text[c * width + i]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        if (width == 1) value *= 17;  // "#f80" is "#ff8800"
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return tw::Color(channels[0], channels[1], channels[2], channels[3]);
}
