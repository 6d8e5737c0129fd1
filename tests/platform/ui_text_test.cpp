/*
 * Checks the path from a marked-up string to drawn quads: RichText::Parse turns the string into
 * elements, TextLayout places them in a box as lines of glyphs, and a Text label on a canvas puts
 * its quads in the frame's draw list when the engine steps. Expected sizes are mostly worked out
 * from the regular face's own metrics or from other measured strings, so few pixel values are
 * fixed here. The atlas tests read a texture's version before and after asking for glyphs to tell
 * whether anything was drawn. The last test lays text out in a face that lacks one of its
 * characters.
 */
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/RichText.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "support/UiFixture.h"

using namespace tw;

namespace {
// As a width to measure against, this leaves nothing to wrap, so the result is the text's natural
// width.
constexpr float kInfinite = std::numeric_limits<float>::infinity();

class UiText : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The shape matters: a square texture could not tell a box that keeps the picture's
        // proportions from one that is merely as wide as it is high.
        SpriteLibrary::Register("Icon Gem", SolidTexture(64, 32));  // twice as wide as high
    }
    // Only the size is set. Everything else keeps the TextSettings defaults, and the wrapping
    // tests rely on wrap being on among them.
    static TextSettings Settings(float size = 40) {
        TextSettings s;
        s.fontSize = size;
        return s;
    }
    static float Width(const std::string& text, float size = 40) {
        return TextLayout::Measure(text, Settings(size), kInfinite).x;
    }
    // The characters of each line, in order.
    static std::vector<std::string> LineTexts(const TextLayout& layout) {
        // Good for ASCII text only, because each codepoint is cut down to one char.
        std::vector<std::string> lines;
        for (const TextLine& line : layout.lines()) {
            std::string text;
            // A line is a range in the layout's single glyph list: first is an index into the
            // whole list, not into the line.
            for (int i = line.first; i < line.first + line.count; ++i)
                text += static_cast<char>(layout.glyphs()[static_cast<std::size_t>(i)].element->codepoint);
            lines.push_back(text);
        }
        return lines;
    }
};
}  // namespace

TEST_F(UiText, InlineSpriteIsMeasuredAsAGlyphSizedBox) {
    const Font& font = Font::Regular();
    const float size = 40;
    // Font metrics are per unit of font size and the descent is negative, so subtracting it adds
    // the part below the baseline: 0.75 and -0.25 at size 40 would give a box 40 high.
    const float boxHeight = (font.ascent() - font.descent()) * size;
    const std::string text = "Gems <sprite=\"Icon Gem\" index=0> 500";

    TextLayout layout;
    layout.Build(text, Settings(size), Rect{0, 0, 1000, 100});
    const auto sprite = std::find_if(layout.glyphs().begin(), layout.glyphs().end(),
                                     [](const PlacedGlyph& g) { return g.element->isSprite; });
    ASSERT_NE(sprite, layout.glyphs().end());
    ASSERT_NE(sprite->element->sprite, nullptr);
    EXPECT_NEAR(sprite->spriteBox.height, boxHeight, 1e-3f);
    EXPECT_NEAR(sprite->spriteBox.width, 2 * boxHeight, 1e-3f);
    // The y axis points up, so the box starts at the descent line, below the pen's baseline.
    EXPECT_NEAR(sprite->spriteBox.y, sprite->pen.y + font.descent() * size, 1e-3f);

    const float space = font.Advance(' ') * size;
    // Built from the words measured apart and the font's own space, so the layout with the sprite
    // is not compared with itself.
    const float expected = Width("Gems") + space + 2 * boxHeight + space + Width("500");
    EXPECT_NEAR(layout.size().x, expected, 0.05f);

    // A label measures the same without any canvas or graphics context.
    GameObject* object = GameObject::CreateWith<RectTransform>("label");
    Text* label = object->AddComponent<Text>();
    label->SetText(text);
    EXPECT_NEAR(label->preferredWidth(), expected, 0.05f);
}

TEST_F(UiText, ColourTagsSplitRunsWithoutMovingCharacters) {
    std::vector<TextElement> elements;
    RichText::Parse("a<color=#FF0000>bc</color>d<color=#00FF0080>e</color>", true, elements);
    ASSERT_EQ(elements.size(), 5u);
    // The untagged d between the two runs shows that a colour stops at its closing tag.
    const bool tagged[] = {false, true, true, false, true};
    for (std::size_t i = 0; i < elements.size(); ++i) EXPECT_EQ(elements[i].hasColor, tagged[i]) << i;
    EXPECT_EQ(elements[1].color, Color(1, 0, 0, 1));
    // Eight digits carry an alpha: 80 in hex is 128, or about 0.5 of 255. Six digits leave the
    // alpha at 1, as for the red run.
    EXPECT_EQ(elements[4].color, Color(0, 1, 0, 128.0f / 255.0f));

    TextLayout plain, coloured;
    plain.Build("abcde", Settings(), Rect{0, 0, 500, 100});
    coloured.Build("a<color=#FF0000>bc</color>d<color=#00FF0080>e</color>", Settings(), Rect{0, 0, 500, 100});
    // Has to hold before the loop below, which uses one index for both lists.
    ASSERT_EQ(coloured.glyphs().size(), plain.glyphs().size());
    for (std::size_t i = 0; i < plain.glyphs().size(); ++i)
        EXPECT_FLOAT_EQ(coloured.glyphs()[i].pen.x, plain.glyphs()[i].pen.x) << i;

    // Drawn: untagged characters take the label's colour, tagged runs keep theirs
    // and take only the label's alpha.
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("label", canvas->transform(), {0, 0}, {500, 100});
    Text* label = rt->gameObject()->AddComponent<Text>();
    label->SetText("a<color=#FF0000>bc</color>d<color=#00FF0080>e</color>");
    label->color = Color(0, 0, 1, 0.5f);
    Step();
    const auto& quads = DrawList2D::Frame().Quads();
    ASSERT_EQ(quads.size(), 5u);
    // The label's alpha multiplies the tag's own: red gives 1 * 0.5, and the last letter 0.5 * 128
    // / 255, about 0.25. The label's blue does not tint a tagged run.
    const Color expected[] = {
        {0, 0, 1, 0.5f}, {1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}, {0, 0, 1, 0.5f}, {0, 1, 0, 0.5f * 128.0f / 255.0f}};
    for (std::size_t i = 0; i < quads.size(); ++i) {
        EXPECT_NEAR(quads[i].color.r, expected[i].r, 1e-5f) << i;
        EXPECT_NEAR(quads[i].color.g, expected[i].g, 1e-5f) << i;
        EXPECT_NEAR(quads[i].color.b, expected[i].b, 1e-5f) << i;
        EXPECT_NEAR(quads[i].color.a, expected[i].a, 1e-5f) << i;
        EXPECT_NE(quads[i].texture, nullptr);
    }
}

TEST_F(UiText, WrapsAtSpacesAndBreaksWordsLongerThanTheLine) {
    // The extra pixel is slack for rounding and is narrower than a space. The space that ends
    // "three four " therefore stays among the line's characters without counting in its width.
    const float width = Width("three four") + 1;
    TextLayout layout;
    layout.Build("one two three four five six", Settings(), Rect{0, 0, width, 400});
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"one two ", "three four ", "five six"}));
    for (const TextLine& line : layout.lines()) EXPECT_LE(line.width, width);

    const std::string word = "abcdefghijklmnopqrstuvwxyz";
    // Letters differ in width, so the breaks are not fixed. What must hold is that the lines
    // joined give back the word, with nothing lost or added, and that no line exceeds the box.
    layout.Build(word, Settings(), Rect{0, 0, Width("abcdefgh"), 400});
    std::string joined;
    for (const std::string& line : LineTexts(layout)) joined += line;
    EXPECT_EQ(joined, word);
    EXPECT_GE(layout.lines().size(), 3u);
    for (const TextLine& line : layout.lines()) EXPECT_LE(line.width, Width("abcdefgh") + 0.01f);

    layout.Build("up\ndown", Settings(), Rect{0, 0, 1000, 400});
    // The newline ends the line but is in neither line's characters.
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"up", "down"}));
    const float lineHeight = Font::Regular().lineHeight() * 40;
    // The first baseline is the higher one, since y points up, so the difference is positive.
    EXPECT_NEAR(layout.lines()[0].baseline - layout.lines()[1].baseline, lineHeight, 1e-3f);
    EXPECT_NEAR(layout.size().y, 2 * lineHeight, 1e-3f);

    TextSettings noWrap = Settings();
    noWrap.wrap = false;
    // The same width gave three lines above; with wrap off the text runs past the box on one line.
    layout.Build("one two three four five six", noWrap, Rect{0, 0, width, 400});
    EXPECT_EQ(layout.lines().size(), 1u);
}

TEST_F(UiText, AlignsLinesInTheBox) {
    const Rect box{0, 0, 400, 200};
    const float w = Width("Hello");
    const Font& font = Font::Regular();
    const float lineHeight = font.lineHeight() * 40, ascent = font.ascent() * 40;
    // x is where the first pen stands and top is the y of the line's upper edge, both measured
    // from the box's lower left corner. In the box 200 high, a centred line has its middle at 100
    // and its top half a line above that; a lower line rests on 0, so its top is at lineHeight.
    // The baseline lies one ascent below the top.
    struct Case {
        TextAnchor anchor;
        float x, top;
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 200},
        {TextAnchor::MiddleCenter, (400 - w) / 2, 100 + lineHeight / 2},
        {TextAnchor::LowerRight, 400 - w, lineHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextSettings s = Settings();
        s.alignment = c.anchor;
        TextLayout layout;
        layout.Build("Hello", s, box);
        EXPECT_NEAR(layout.glyphs().front().pen.x, c.x, 1e-3f);
        EXPECT_NEAR(layout.lines().front().baseline, c.top - ascent, 1e-3f);
    }
}

TEST_F(UiText, BoldAndSizeTagsChangeFaceAndSize) {
    TextLayout layout;
    layout.Build("<b>W</b>W<size=80>A</size>", Settings(), Rect{0, 0, 1000, 400});
    const auto& g = layout.glyphs();
    ASSERT_EQ(g.size(), 3u);
    // Faces are compared by address, so the layout must point at the shared faces themselves. The
    // second W shows that bold ends with its tag.
    EXPECT_EQ(g[0].font, &Font::Bold());
    EXPECT_EQ(g[1].font, &Font::Regular());
    EXPECT_FLOAT_EQ(g[2].size, 80);
    EXPECT_NEAR(layout.lines()[0].height, Font::Regular().lineHeight() * 80, 1e-3f);  // the biggest size sets it
}

// A closing tag ends only the innermost open one; the sprite's name="..." form is the
// same sprite, sized by the tags around it.
TEST_F(UiText, NestedTagsAndTheSpriteNameFormReachTheLayout) {
    TextLayout layout;
    layout.Build(
        "<color=#FF0000>a<color=#00FF00>b</color>c</color>d<size=60>e<size=80>f</size>g</size>h"
        "<size=60><sprite name=\"Icon Gem\"></size>",
        Settings(), Rect{0, 0, 2000, 400});
    const auto& g = layout.glyphs();
    ASSERT_EQ(g.size(), 9u);
    // An empty color stands for an element without a colour tag, and codepoint 0 for the sprite,
    // which has no character.
    struct Expected {
        std::uint32_t codepoint;
        std::optional<Color> color;
        float size;
    };
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1);
    // The letters after an inner closing tag are the telling ones: c must return to red and g to
    // 60, not to the label's own 40.
    const Expected expected[] = {{'a', red, 40}, {'b', green, 40}, {'c', red, 40}, {'d', {}, 40}, {'e', {}, 60},
                                 {'f', {}, 80},  {'g', {}, 60},    {'h', {}, 40},  {0, {}, 60}};
    for (std::size_t i = 0; i < g.size(); ++i) {
        SCOPED_TRACE(i);
        const TextElement& e = *g[i].element;
        EXPECT_EQ(e.codepoint, expected[i].codepoint);
        // The element's colour is compared only where hasColor is set; an untagged element's value
        // is not looked at.
        EXPECT_EQ(e.hasColor ? std::optional<Color>(e.color) : std::nullopt, expected[i].color);
        EXPECT_FLOAT_EQ(g[i].size, expected[i].size);
    }
    const PlacedGlyph& sprite = g.back();
    EXPECT_TRUE(sprite.element->isSprite);
    EXPECT_EQ(sprite.element->sprite, SpriteLibrary::Find("Icon Gem"));
    // Needed beside the comparison above, which would also pass if both pointers were null.
    EXPECT_NE(sprite.element->sprite, nullptr);
    EXPECT_NEAR(sprite.spriteBox.height, (Font::Regular().ascent() - Font::Regular().descent()) * 60, 1e-3f);
}

TEST_F(UiText, BestFitPicksTheLargestSizeThatFits) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("label", canvas->transform(), {0, 0}, {300, 120});
    Text* label = rt->gameObject()->AddComponent<Text>();
    label->SetText("A rather long sentence that cannot fit at full size");
    label->SetBestFit(true, 10, 80);
    // No Step comes before this, so the fitted size has to be ready as soon as it is asked for.
    const float applied = label->appliedFontSize();
    EXPECT_LT(applied, 80);
    EXPECT_GE(applied, 10);
    EXPECT_LE(label->layout().size().y, 120.01f);
    // Fitting alone would also be true of a size far too small. If 24 were applied, 25 must
    // overflow the height of 120 at the same width of 300, which makes the applied size the
    // largest to within one.
    TextSettings bigger = Settings(applied + 1);
    EXPECT_GT(TextLayout::Measure(label->text(), bigger, 300).y, 120);
}

TEST_F(UiText, ReadsUtf8AndKeepsUnknownMarkupAsText) {
    // With markup off, tags pass through as plain characters. Bytes that do not decode become
    // U+FFFD: the over-long pair gives one for both bytes, the cut-short sequence one for each
    // byte. A tag that is not understood, such as a colour given by name, stays in the text whole.
    struct Case {
        const char* text;
        bool markup;
        std::vector<std::uint32_t> codepoints;
    } cases[] = {
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true, {0xE9, 0x20AC, 0x1F600}},
        {"\xFFx", true, {0xFFFD, 'x'}},
        {"\xC0\xAF", true, {0xFFFD}},          // an over-long form
        {"\xE2\x82", true, {0xFFFD, 0xFFFD}},  // cut short
        {"<i>x", true, {'<', 'i', '>', 'x'}},
        {"<color=red>x", true, {'<', 'c', 'o', 'l', 'o', 'r', '=', 'r', 'e', 'd', '>', 'x'}},
        {"<b>x</b>", false, {'<', 'b', '>', 'x', '<', '/', 'b', '>'}},
        {"a</b>b", true, {'a', 'b'}},  // a stray closing tag is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TextElement> elements;
        RichText::Parse(c.text, c.markup, elements);
        std::vector<std::uint32_t> codepoints;
        for (const TextElement& e : elements) codepoints.push_back(e.codepoint);
        EXPECT_EQ(codepoints, c.codepoints);
    }
}

TEST_F(UiText, MissingSpriteLogsOnceAndKeepsItsPlace) {
    int errors = 0;
    Log::SetSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    std::vector<TextElement> elements;
    RichText::Parse("x<sprite=\"Nothing Here\" index=0>", true, elements);
    // Put back before the first ASSERT, which leaves the test when it fails: the sink holds a
    // reference to the local errors.
    Log::SetSink(nullptr);
    EXPECT_EQ(errors, 1);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_TRUE(elements[1].isSprite);
    EXPECT_EQ(elements[1].sprite, nullptr);
    TextLayout layout;
    // Lays out the elements already parsed, so the missing sprite goes through the layout as a
    // null pointer.
    layout.Build(elements, Settings(), Rect{0, 0, 1000, 100});
    const float boxHeight = (Font::Regular().ascent() - Font::Regular().descent()) * 40;
    // With no picture to take proportions from, the place kept is square: as wide as the box is
    // high.
    EXPECT_NEAR(layout.glyphs()[1].advance, boxHeight, 1e-3f);
}

TEST_F(UiText, ShadowAndOutlineDrawBehindTheCharacters) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("label", canvas->transform(), {0, 0}, {500, 100});
    Text* label = rt->gameObject()->AddComponent<Text>();
    label->SetText("Hi");
    Step();
    // A copy, because these positions are compared with the new ones after the second Step.
    const std::vector<Quad2D> plain = DrawList2D::Frame().Quads();
    ASSERT_EQ(plain.size(), 2u);

    label->SetShadow(Text::Effect{Color(0, 0, 0, 0.5f), {3, -4}});
    label->SetOutline(Text::Effect{Color(1, 1, 1, 1), {2, 2}});
    rt->SetPivot({0, 0});  // same size, but the rectangle moves right and up
    Step();
    const auto& quads = DrawList2D::Frame().Quads();
    // Two characters in six copies make 12 quads in drawing order: 0 and 1 are the shadow, 2 to 9
    // the outline, 10 and 11 the characters on top.
    ASSERT_EQ(quads.size(), 2u * 6);  // shadow, four outline copies, the characters
    const Vector2 main = quads[10].corners[0];
    EXPECT_EQ(quads[0].color, Color(0, 0, 0, 0.5f));
    EXPECT_NEAR(quads[0].corners[0].x - main.x, 3, 1e-3f);
    EXPECT_NEAR(quads[0].corners[0].y - main.y, -4, 1e-3f);
    for (int copy = 1; copy <= 4; ++copy) {
        // Copy 1 starts at quad 2 and copy 4 at quad 8. Only the size of each offset is checked,
        // so the order of the four corners is free.
        const Vector2 offset = quads[static_cast<std::size_t>(copy * 2)].corners[0] - main;
        EXPECT_NEAR(std::fabs(offset.x), 2, 1e-3f);
        EXPECT_NEAR(std::fabs(offset.y), 2, 1e-3f);
    }
    // Moving the pivot from the centre to the lower left corner shifts the rectangle by half its
    // size: 500 / 2 and 100 / 2.
    EXPECT_NEAR(main.x - plain[0].corners[0].x, 250, 1e-3f);  // the characters moved with the rectangle
    EXPECT_NEAR(main.y - plain[0].corners[0].y, 50, 1e-3f);
}

TEST(FontAtlasDigits, EveryDigitIsDrawnWithTheAtlasSoACounterChangingDrawsNothing) {
    FontAtlas atlas(Font::Regular(), 56);
    ASSERT_EQ(atlas.pageCount(), 1u);
    const AtlasGlyph& zero = atlas.Glyph('0');
    ASSERT_NE(zero.texture, nullptr);
    // The version rises when something is drawn into the page, so an unchanged one after the loop
    // means every digit was already there.
    const std::uint32_t drawn = zero.texture->version;
    for (char digit : std::string("9876543210")) {
        SCOPED_TRACE(digit);
        const AtlasGlyph& glyph = atlas.Glyph(static_cast<std::uint32_t>(digit));
        EXPECT_EQ(glyph.texture, zero.texture);
        EXPECT_LT(glyph.boxMin.x, glyph.boxMax.x) << "a real picture";
    }
    EXPECT_EQ(zero.texture->version, drawn);
    // The counter-check: without it, a version that never changed would pass the test too.
    atlas.Glyph('A');
    EXPECT_GT(zero.texture->version, drawn) << "other characters are still drawn on first use";
}

TEST(FontPrepare, PreparedCharactersAreInEveryAtlasOldAndNewSoShowingThemDrawsNothing) {
    const auto file = Font::FindFile("DejaVuSans.ttf");
    ASSERT_TRUE(file.has_value());
    const std::unique_ptr<Font> font = Font::FromFile(*file);  // a face of its own, untouched by other tests
    FontAtlas& before = font->AtlasFor(40);
    const Texture* page = before.Glyph('0').texture;
    ASSERT_NE(page, nullptr);
    // Read after the zero was asked for, so that any rise from here on comes from Prepare.
    const std::uint32_t fresh = page->version;
    font->Prepare("Wonderful");
    EXPECT_GT(page->version, fresh) << "drawn into the atlas that exists";
    FontAtlas& after = font->AtlasFor(160);
    // Both versions are taken before the letters are asked for, so drawing one of them late in
    // either atlas would show in the checks after the loop.
    const std::uint32_t drawn = page->version;
    const std::uint32_t drawnLater = after.Glyph('0').texture->version;
    for (char c : std::string("Wonderful")) {
        SCOPED_TRACE(c);
        EXPECT_EQ(before.Glyph(static_cast<std::uint32_t>(c)).texture, page);
        EXPECT_LT(after.Glyph(static_cast<std::uint32_t>(c)).boxMin.x,
                  after.Glyph(static_cast<std::uint32_t>(c)).boxMax.x);
    }
    EXPECT_EQ(page->version, drawn);
    EXPECT_EQ(after.Glyph('0').texture->version, drawnLater) << "an atlas made later has them from the start";
}

// The rounded face of titles and buttons is found where it is installed, and a letter
// it lacks is laid out in DejaVu instead, so no language loses a glyph.
TEST(DisplayFont, LettersTheRoundedFaceLacksComeFromTheBodyFace) {
    const tw::Font& display = tw::Font::Display();
    ASSERT_TRUE(display.valid());
    ASSERT_NE(&display, &tw::Font::Bold()) << "Comfortaa is installed by the bootstrap";
    tw::TextSettings settings;
    // Both faces are set to the display face, so a glyph in any other face can only come from the
    // fallback.
    settings.font = settings.boldFont = &display;
    tw::TextLayout layout;
    layout.Build("Chơi ngay \xE2\x98\x85", settings, tw::Rect{0, 0, 2000, 200});  // "Play now" and a star
    for (const tw::PlacedGlyph& glyph : layout.glyphs()) {
        if (glyph.element->isSprite) continue;
        EXPECT_TRUE(glyph.font->Has(glyph.element->codepoint)) << glyph.element->codepoint;
    }
    // The premise of the next check: the star is U+2605, the last character of the text, and has
    // to be missing from the display face.
    EXPECT_FALSE(display.Has(0x2605));
    EXPECT_EQ(layout.glyphs().back().font, &tw::Font::Regular());
    // The fallback goes character by character: one missing star does not move the whole string to
    // the other face.
    EXPECT_EQ(layout.glyphs().front().font, &display);
}
