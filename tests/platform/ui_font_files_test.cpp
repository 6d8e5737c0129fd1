// Font files: a damaged face is refused with one line and the next one used; with
// none that loads, text still measures; the shipped face's metrics are sound.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/Font.h"
#include "platform/ui/FontAtlas.h"
#include "support/LogCapture.h"

using namespace tw;

namespace {
const std::filesystem::path kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A copy of the system face cut to its first `bytes`, or filled with a pattern.
std::filesystem::path DamagedCopy(const std::string& name, std::size_t bytes, bool scramble = false) {
    std::ifstream in(kSystemFont, std::ios::binary);
    std::string data(bytes, '\0');
    in.read(data.data(), static_cast<std::streamsize>(bytes));
    data.resize(static_cast<std::size_t>(in.gcount()));
    if (scramble)
        for (std::size_t i = 512; i < data.size(); i += 7) data[i] = static_cast<char>(i * 31);
    const auto file = std::filesystem::temp_directory_path() / ("tumblewick-font-" + name + ".ttf");
    std::ofstream(file, std::ios::binary) << data;
    return file;
}

struct DamagedFont {
    const char* name;
    std::size_t bytes;
    bool scramble;
    friend void PrintTo(const DamagedFont& font, std::ostream* out) { *out << font.name; }
};
class DamagedFonts : public ::testing::TestWithParam<DamagedFont> {};
}  // namespace

TEST_P(DamagedFonts, AreRefusedAndTheNextFileIsUsedWithOneLine) {
    ASSERT_TRUE(std::filesystem::exists(kSystemFont));
    const auto damaged = DamagedCopy(GetParam().name, GetParam().bytes, GetParam().scramble);
    const std::unique_ptr<Font> alone = Font::FromFile(damaged);
    EXPECT_FALSE(alone->valid());
    EXPECT_GT(alone->Advance('A'), 0.0f);  // still measures
    Font::Bitmap bitmap;
    EXPECT_FALSE(alone->Rasterize('A', 40, bitmap));

    LogCapture log;
    const std::unique_ptr<Font> font = Font::LoadFirst({damaged, kSystemFont});
    ASSERT_TRUE(font->valid());
    EXPECT_TRUE(font->Rasterize('A', 40, bitmap));
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(damaged.string()), std::string::npos);
    EXPECT_NE(log.warnings[0].find(kSystemFont.string()), std::string::npos);
    std::filesystem::remove(damaged);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFonts,
                         ::testing::Values(DamagedFont{"cut5000", 5000, false}, DamagedFont{"cut300000", 300000, false},
                                           DamagedFont{"scrambled", 1 << 20, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontFiles, NoFileThatLoadsGivesAFaceThatMeasuresButDoesNotDraw) {
    const auto damaged = DamagedCopy("only", 5000);
    const std::unique_ptr<Font> font = Font::LoadFirst({damaged, "/nonexistent/DejaVuSans.ttf"});
    EXPECT_FALSE(font->valid());
    FontAtlas atlas(*font, 40);
    EXPECT_EQ(atlas.Glyph('7').texture, nullptr);
    EXPECT_FLOAT_EQ(font->Advance('7'), 0.5f);
    std::filesystem::remove(damaged);
}

TEST(FontFiles, FreeTypeMetricsOfTheShippedFaceAreSound) {
    const std::unique_ptr<Font> font = Font::FromFile(kSystemFont);
    ASSERT_TRUE(font->valid());
    EXPECT_GT(font->ascent(), 0.7f);
    EXPECT_LT(font->descent(), -0.1f);
    EXPECT_GT(font->Advance('W'), font->Advance('i'));
    EXPECT_LT(font->Kerning('A', 'V'), 0.0f);  // the face's kerning pair pulls them together
    Font::Bitmap bitmap;
    ASSERT_TRUE(font->Rasterize('g', 40, bitmap));
    EXPECT_LT(bitmap.top, 0);                        // above the baseline
    EXPECT_GT(bitmap.top + bitmap.height, 0);        // and the descender below it
    EXPECT_FALSE(font->Rasterize(' ', 40, bitmap));  // a space has no picture
}

// The title face is the display face with heavier strokes: the upright of an "l" at title
// size is wider by the title weight, and each letter's advance makes room for it.
TEST(FontFiles, TheTitleFaceDrawsTheDisplayFaceHeavier) {
    const Font& display = Font::Display();
    const Font& title = Font::Title();
    if (!display.valid() || &display == &Font::Bold()) GTEST_SKIP() << "no Comfortaa on this machine";
    ASSERT_NE(&title, &display);
    constexpr float kSize = 140;
    // Inked pixels across the middle row of the letter's picture.
    auto stroke = [&](const Font& face) {
        Font::Bitmap bitmap;
        EXPECT_TRUE(face.Rasterize('l', kSize, bitmap));
        const int row = bitmap.height / 2;
        double ink = 0;
        for (int x = 0; x < bitmap.width; ++x)
            ink += bitmap.coverage[static_cast<std::size_t>(row * bitmap.width + x)] / 255.0;
        return ink;
    };
    EXPECT_NEAR(stroke(title) - stroke(display), Font::kTitleWeight * kSize, 1.5);
    EXPECT_NEAR(title.Advance('l') - display.Advance('l'), Font::kTitleWeight, 1e-4);
    EXPECT_NEAR(title.Advance(0x1EA0) - display.Advance(0x1EA0), Font::kTitleWeight, 1e-4);
}
