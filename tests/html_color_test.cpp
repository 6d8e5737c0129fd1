/*
 * Checks HtmlColor::Parse against a table of texts, where nullopt stands for a text it must
 * refuse.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "config/HtmlColor.h"

namespace {
TEST(HtmlColor, ReadsTheWebForms) {
    // Short forms double each digit: in #f80 the 8 becomes 88, or 136, and #FF80 is red, green,
    // blue and alpha.
    const struct {
        const char* text;
        std::optional<tw::Color> color;
    } cases[] = {
        {"#FF8000", tw::Color(1, 128 / 255.0f, 0, 1)},
        {"#ff800040", tw::Color(1, 128 / 255.0f, 0, 64 / 255.0f)},
        {"#f80", tw::Color(1, 136 / 255.0f, 0, 1)},
        {"#f808", tw::Color(1, 136 / 255.0f, 0, 136 / 255.0f)},
        {"FF8000", std::nullopt},
        {"#", std::nullopt},
        {"#FF80", tw::Color(1, 1, 136 / 255.0f, 0)},
        {"#FF800", std::nullopt},
        {"#GG8000", std::nullopt},
        {"#FF8000 ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlColor::Parse(c.text), c.color) << c.text;
}
}  // namespace
