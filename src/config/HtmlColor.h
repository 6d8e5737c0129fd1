#pragma once
#include <optional>
#include <string_view>

#include "platform/MathTypes.h"

// Colours written as in web pages: "#" then RGB, RGBA, RRGGBB or RRGGBBAA in
// hexadecimal digits of either case.
class HtmlColor {
public:
    static std::optional<tw::Color> Parse(std::string_view text);
};
