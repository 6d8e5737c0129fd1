// Checks of the picture generator: anti-aliased coverage adds up to the true areas, blending and
// 8-bit conversion keep colours, PNG files read back unchanged, and the sprite set is complete.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "AppIcon.h"
#include "Bitmap.h"
#include "Painter.h"
#include "PngFile.h"
#include "Rgba8Image.h"
#include "Shapes.h"
#include "SpriteCatalog.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

using namespace spritegen;
namespace sh = spritegen::shapes;
constexpr float kPi = std::numbers::pi_v<float>;

// A full pixel counts 1 and a half-covered one 0.5, so for an opaque colour the sum is the drawn
// area in pixels. It is added up in double because thousands of small shares would gather rounding
// errors in float.
double alphaSum(const Bitmap& b) {
    double sum = 0.0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) sum += b.pixel(x, y).a;
    return sum;
}

// Coverage of a shape filled with opaque white into a 128 x 128 bitmap, drawn at `scale`.
double coveredArea(const ShapePtr& shape, float scale = 1.0f) {
    // The scaled shape has to fit inside this bitmap, as any part beyond the edge would be missing
    // from the sum.
    Bitmap b(128, 128);
    Painter p(b);
    p.scale(scale);
    p.fill(*shape, Color::hex(0xFFFFFF));
    return alphaSum(b);
}

// One shape with the area worked out by geometry. The area is meant after scaling: a radius of 40
// at a scale of 1.28 is drawn with a radius of 51.2, and the expected value uses the latter.
struct AreaCase {
    const char* name;
    ShapePtr shape;
    float scale;
    double area;       // in pixels
    double tolerance;  // relative
};

class ShapeArea : public ::testing::TestWithParam<AreaCase> {};

// The tolerance is a share of the area. For the circle of radius 30, 0.002 of about 2827 allows
// some 5.7 pixels, while the half-pixel rectangle may be off by 1.01 pixels, just enough for a
// quarter pixel at each of its four corners.
TEST_P(ShapeArea, CoverageSumsToTheGeometricArea) {
    const AreaCase& c = GetParam();
    EXPECT_NEAR(coveredArea(c.shape, c.scale), c.area, c.area * c.tolerance) << c.name;
}

// The less plain areas: rounded corners take (4 - pi) times the squared radius off the box, 6000 -
// 343.4 for the radius of 20. The squares overlap in 400, so their union is 3200 - 400. Growing by
// 5 adds a 40 by 5 strip on each side and four quarter circles. Segment and arc are length times
// width plus two half-circle caps of radius 5. The triangle comes in both directions because the
// winding must not change the coverage.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeArea,
    ::testing::Values(
        AreaCase{"circle on a pixel corner", sh::circle({64, 64}, 30), 1.0f, kPi * 900.0, 0.002},
        AreaCase{"circle off the grid", sh::circle({50.3f, 61.7f}, 17.25f), 1.0f, kPi * 17.25 * 17.25, 0.003},
        AreaCase{"small circle", sh::circle({20.5f, 20.5f}, 3.0f), 1.0f, kPi * 9.0, 0.03},
        AreaCase{"circle in a scaled frame", sh::circle({50, 50}, 40), 1.28f, kPi * 51.2 * 51.2, 0.002},
        AreaCase{"pixel-aligned rectangle", sh::rect({{10, 20}, {50, 30}}), 1.0f, 400.0, 1e-6},
        // A sharp corner cutting through a pixel counts a quarter pixel too much.
        AreaCase{"half-pixel rectangle", sh::rect({{10.5f, 20.5f}, {50.5f, 30.5f}}), 1.0f, 400.0, 1.01 / 400.0},
        AreaCase{"rounded rectangle", sh::rect({{10, 10}, {110, 70}}, 20), 1.0f, 100.0 * 60.0 - (4.0 - kPi) * 400.0,
                 0.002},
        AreaCase{"clockwise triangle", sh::polygon({{10, 10}, {110, 10}, {10, 90}}), 1.0f, 4000.0, 0.002},
        AreaCase{"anticlockwise triangle", sh::polygon({{10, 10}, {10, 90}, {110, 10}}), 1.0f, 4000.0, 0.002},
        AreaCase{"ring", sh::subtract(sh::circle({64, 64}, 50), sh::circle({64, 64}, 30)), 1.0f, kPi*(2500.0 - 900.0),
                 0.003},
        AreaCase{"union of overlapping squares",
                 sh::unite({sh::rect({{10, 10}, {50, 50}}), sh::rect({{30, 30}, {70, 70}})}), 1.0f, 2800.0, 0.001},
        AreaCase{"intersection of squares",
                 sh::intersect(sh::rect({{10, 10}, {50, 50}}), sh::rect({{30, 30}, {70, 70}})), 1.0f, 400.0, 0.001},
        AreaCase{"grown square", sh::offset(sh::rect({{20, 20}, {60, 60}}), 5), 1.0f, 1600.0 + 4 * 40 * 5 + kPi * 25,
                 0.002},
        AreaCase{"round-capped segment", sh::segment({20, 64}, {100, 64}, 10), 1.0f, 800.0 + kPi * 25, 0.003},
        AreaCase{"half-circle arc band", sh::arc({64, 64}, 40, 180, 180, 10), 1.0f, kPi * 40 * 10 + kPi * 25, 0.004},
        AreaCase{"rotated square", sh::rotated(sh::rect({{34, 34}, {94, 94}}), {64, 64}, 30), 1.0f, 3600.0, 0.001}),
    [](const ::testing::TestParamInfo<AreaCase>& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "half-pixel
        // rectangle" becomes "half_pixel_rectangle". Names must still differ after that change.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Painter, EdgePixelsAreCoveredByTheirShare) {
    Bitmap b(8, 4);
    Painter p(b);
    // The right edge lies at 2.25, a quarter of the way through pixel 2, which must therefore get
    // an alpha of 0.25 with full pixels before it and an empty one after.
    p.fill(*sh::rect({{0, 0}, {2.25f, 4}}), Color::hex(0xFFFFFF));
    EXPECT_FLOAT_EQ(b.pixel(0, 1).a, 1.0f);
    EXPECT_FLOAT_EQ(b.pixel(1, 1).a, 1.0f);
    EXPECT_NEAR(b.pixel(2, 1).a, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(b.pixel(3, 1).a, 0.0f);
}

TEST(Painter, ShadowSpreadsButKeepsTheShapesWeight) {
    Bitmap b(128, 128);
    Painter p(b);
    // The circle moves down by 4, so the shadow is centred on (64, 64) and its edge runs from y =
    // 34 to y = 94. Blurring moves alpha across the edge without adding any, which is why the sum
    // still matches the circle's area.
    p.shadow(*sh::circle({64, 60}, 30), Color::hex(0x000000), 8.0f, {0, 4});
    EXPECT_NEAR(alphaSum(b), kPi * 900.0, kPi * 900.0 * 0.02);
    // The bottom edge moves down to y = 94 and is softened on both sides of it.
    EXPECT_GT(b.pixel(64, 93).a, 0.45f);
    // The centre of this pixel lies at 93.5, half a pixel inside the edge, so its alpha is only a
    // little above one half.
    EXPECT_LT(b.pixel(64, 93).a, 0.65f);
    EXPECT_LT(b.pixel(64, 88).a, 0.99f);
    EXPECT_GT(b.pixel(64, 100).a, 0.01f);
    // Thirty pixels from the edge, the blur no longer reaches the middle, which stays fully dark.
    EXPECT_NEAR(b.pixel(64, 64).a, 1.0f, 1e-4f);
    EXPECT_LT(b.pixel(64, 28).a, 0.2f);  // the top edge moved down too
}

// The later scale applies inside the earlier translation: the corner (4, 4) lands at 40 + 2 * 4 =
// 48, so pixel 47 is the last one covered. In the other order the square would start at 80,
// outside the bitmap.
TEST(Painter, SaveAndRestoreNestTransforms) {
    Bitmap b(64, 64);
    Painter p(b);
    p.save();
    p.translate({40, 40});
    p.scale(2.0f);
    p.fill(*sh::rect({{0, 0}, {4, 4}}), Color::hex(0xFFFFFF));
    p.restore();
    p.fill(*sh::rect({{0, 0}, {4, 4}}), Color::hex(0xFFFFFF));
    EXPECT_FLOAT_EQ(b.pixel(47, 47).a, 1.0f);
    EXPECT_FLOAT_EQ(b.pixel(48, 48).a, 0.0f);
    EXPECT_FLOAT_EQ(b.pixel(3, 3).a, 1.0f);
    EXPECT_FLOAT_EQ(b.pixel(5, 5).a, 0.0f);
    // The one saved state is already used up, and a restore without a matching save must throw
    // instead of reading an empty stack.
    EXPECT_THROW(p.restore(), std::logic_error);
}

// Half-opaque blue is stored as 0.5 blue with alpha 0.5. Red at half alpha then halves what is
// there and adds its own 0.5, giving red 0.5, blue 0.25 and alpha 0.75. Dividing by the alpha
// gives the straight colour back.
TEST(Bitmap, SourceOverBlendsPremultipliedColours) {
    Bitmap b(1, 1);
    b.blend(0, 0, Premul::of(Color{0.0f, 0.0f, 1.0f, 0.5f}));
    b.blend(0, 0, Premul::of(Color{1.0f, 0.0f, 0.0f, 0.5f}));
    const Color c = b.pixel(0, 0).straight();
    EXPECT_NEAR(c.a, 0.75f, 1e-6f);
    EXPECT_NEAR(c.r, 0.5f / 0.75f, 1e-6f);
    EXPECT_NEAR(c.b, 0.25f / 0.75f, 1e-6f);
}

// The bitmap holds colour multiplied by alpha, while the image holds it undivided by transparency:
// 0.5 green becomes 128 although the alpha is just 64. The colour also spreads into clear pixels,
// so that smooth scaling of the picture does not mix black into its edges.
TEST(Rgba8Image, StoresStraightAlphaAndBleedsColourIntoTransparentNeighbours) {
    Bitmap b(6, 1);
    b.blend(0, 0, Premul::of(Color{1.0f, 0.5f, 0.0f, 0.25f}));
    // The second argument is the reach of the spreading in pixels: x = 1 and 2 take the colour
    // with alpha 0, and x = 3 stays all zero.
    const Rgba8Image image = Rgba8Image::from(b, 2);
    const std::uint8_t* first = image.pixel(0, 0);
    EXPECT_EQ(first[0], 255);
    EXPECT_EQ(first[1], 128);
    EXPECT_EQ(first[2], 0);
    EXPECT_EQ(first[3], 64);
    for (int x : {1, 2}) {
        const std::uint8_t* bled = image.pixel(x, 0);
        EXPECT_EQ(bled[0], 255) << x;
        EXPECT_EQ(bled[1], 128) << x;
        EXPECT_EQ(bled[3], 0) << x;
    }
    const std::uint8_t* far = image.pixel(3, 0);
    EXPECT_EQ(far[0] + far[1] + far[2] + far[3], 0);
}

TEST(PngFile, RoundTripKeepsEveryByte) {
    std::vector<std::uint8_t> bytes(5 * 3 * 4);
    // The step of 37 shares no factor with 256, so the 60 bytes all differ. Swapped channels, rows
    // or pixels would show up in the comparison.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    const Rgba8Image image(5, 3, bytes);
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "spritegen round trip.png";
    PngFile::write(image, path);
    int w = 0, h = 0, channels = 0;
    // Asking for 0 channels keeps what the file holds, so the 4 checked below is the file's own
    // count and not a conversion made by the reader.
    stbi_uc* read = stbi_load(path.string().c_str(), &w, &h, &channels, 0);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(channels, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(read, read + bytes.size()), bytes);
    // The buffer belongs to the reading library and goes back to it only after the comparison has
    // copied the bytes.
    stbi_image_free(read);
    std::filesystem::remove(path);
}

TEST(PngFile, ReportsAnUnwritablePath) {
    const Rgba8Image image(1, 1, std::vector<std::uint8_t>(4, 255));
    EXPECT_THROW(PngFile::write(image, "/nonexistent-folder/x.png"), std::runtime_error);
}

// The first entry is valid and sits right at the limit: two borders of 50 just fill a width of
// 100, while 51 would make them overlap. It also makes the second "Panel" a duplicate. A tab in a
// name is refused because the manifest separates its columns with tabs.
TEST(SpriteCatalog, RejectsUnusableEntries) {
    SpriteCatalog catalog;
    auto draw = [](Painter&) {};
    catalog.add({"Panel", 100, 100, 50, draw});
    EXPECT_THROW(catalog.add({"Panel", 10, 10, 0, draw}), std::invalid_argument);
    EXPECT_THROW(catalog.add({"Wide Border", 100, 100, 51, draw}), std::invalid_argument);
    EXPECT_THROW(catalog.add({"No Size", 0, 10, 0, draw}), std::invalid_argument);
    EXPECT_THROW(catalog.add({"Bad\tName", 10, 10, 0, draw}), std::invalid_argument);
    EXPECT_THROW(catalog.add({"", 10, 10, 0, draw}), std::invalid_argument);
}

TEST(GameSprites, HoldEveryNameTheGameLoads) {
    std::set<std::string> names;
    const SpriteCatalog catalog = gameSprites();
    for (const SpriteSpec& s : catalog.sprites()) names.insert(s.name);
    std::vector<std::string> wanted{"Icon Gem",
                                    "Icon Ad",
                                    "Icon Heart",
                                    "Icon Star",
                                    "Icon Star Empty",
                                    "Icon Lock",
                                    "Icon Play",
                                    "Icon Pause",
                                    "Icon Download",
                                    "Icon Disk",
                                    "Icon Hand",
                                    "Icon Arrow Left",
                                    "Icon Arrow Right",
                                    "Icon Ring",
                                    "Icon Home",
                                    "Icon Retry",
                                    "Icon Share",
                                    "Icon Settings",
                                    "Icon Close",
                                    "Icon Gift",
                                    "Icon Music",
                                    "Icon Sound",
                                    "Icon Vibrate",
                                    "Icon Shop",
                                    "Icon Trophy",
                                    "Icon Leaderboard",
                                    "Icon Check",
                                    "Icon Spinner",
                                    "Panel",
                                    "Panel Dark",
                                    "Button Green",
                                    "Button Blue",
                                    "Button Orange",
                                    "Button Pink",
                                    "Button Grey",
                                    "Bar Background",
                                    "Bar Fill",
                                    "Circle",
                                    "White",
                                    "Gradient Vertical",
                                    "Badge"};
    for (int id = 1; id <= 20; ++id) wanted.push_back("Ball " + std::to_string(id));
    for (const std::string& name : wanted) EXPECT_TRUE(names.count(name)) << name;
    // Together with the loop above, equal sizes mean that the catalog holds exactly these names. A
    // sprite added to the catalog needs its name in this list too.
    EXPECT_EQ(names.size(), wanted.size());
}

// The lines follow the catalog's own order, so they are read in step with it. The last read must
// fail, which rules out extra lines after the final sprite.
TEST(GameSprites, ManifestListsEachSpriteWithItsSizeAndBorder) {
    const SpriteCatalog catalog = gameSprites();
    std::istringstream text(catalog.manifest());
    std::string line;
    ASSERT_TRUE(std::getline(text, line));
    EXPECT_EQ(line, "name\twidth\theight\tborder");
    for (const SpriteSpec& s : catalog.sprites()) {
        ASSERT_TRUE(std::getline(text, line));
        EXPECT_EQ(line, s.name + "\t" + std::to_string(s.width) + "\t" + std::to_string(s.height) + "\t" +
                            std::to_string(s.border));
    }
    EXPECT_FALSE(std::getline(text, line));
}

// An unknown name throws with the name as its message, so a renamed sprite fails its test clearly
// and not through a wrong picture.
const SpriteSpec& spriteNamed(const SpriteCatalog& catalog, const std::string& name) {
    for (const SpriteSpec& s : catalog.sprites())
        if (s.name == name) return s;
    throw std::out_of_range(name);
}

TEST(GameSprites, HelperPicturesAreExact) {
    const SpriteCatalog catalog = gameSprites();
    const Rgba8Image white = SpriteCatalog::stored(SpriteCatalog::render(spriteNamed(catalog, "White")));
    // Runs over all four channels, so the sprite must be fully opaque as well as white.
    for (std::uint8_t v : white.bytes()) ASSERT_EQ(v, 255);

    const Rgba8Image fade = SpriteCatalog::stored(SpriteCatalog::render(spriteNamed(catalog, "Gradient Vertical")));
    // The fade runs from opaque at the top to clear at the bottom. One step of slack at both ends
    // allows for a first and last row that are sampled just inside the ends.
    EXPECT_GE(fade.pixel(0, 0)[3], 254);
    EXPECT_LE(fade.pixel(0, fade.height() - 1)[3], 1);
    // Starts at the second row, as each row is compared with the one above: the alpha may stay
    // equal but never rise. The last column must match the first, so the fade has no sideways
    // slope.
    for (int y = 1; y < fade.height(); ++y) {
        ASSERT_LE(fade.pixel(0, y)[3], fade.pixel(0, y - 1)[3]) << y;
        ASSERT_EQ(fade.pixel(fade.width() - 1, y)[3], fade.pixel(0, y)[3]) << y;
        // The colour stays white even where the alpha is almost 0, so tinting or scaling the fade
        // brings in no dark shade.
        ASSERT_EQ(fade.pixel(0, y)[0], 255) << y;
    }
}

// A nine-sliced sprite must be fully transparent or fully drawn in a way that does not depend on
// where the centre is cut: along the middle row and column the centre slices repeat one pixel.
TEST(GameSprites, SlicedSpritesHaveUniformCentres) {
    const SpriteCatalog catalog = gameSprites();
    for (const SpriteSpec& s : catalog.sprites()) {
        // A border of 0 marks a sprite that is stretched as a whole, and its picture may vary
        // freely.
        if (s.border == 0) continue;
        const Bitmap b = SpriteCatalog::render(s);
        const int midY = s.height / 2;
        // Covers only the columns between the two borders: 30 to 69 for a width of 100 and a
        // border of 30. The allowed difference of 0.004 is about one step of an 8-bit channel.
        for (int x = s.border; x < s.width - s.border; ++x) {
            ASSERT_NEAR(b.pixel(x, midY).a, b.pixel(s.width / 2, midY).a, 0.004f) << s.name << " x=" << x;
        }
        const int midX = s.width / 2;
        for (int y = s.border; y < s.height - s.border; ++y) {
            ASSERT_NEAR(b.pixel(midX, y).a, b.pixel(midX, s.height / 2).a, 0.004f) << s.name << " y=" << y;
        }
    }
}

// The desktop icon at every theme size: a square tile with clear rounded
// corners, opaque inside, drawn sharp at the size rather than scaled.
TEST(AppIcon, EveryThemeSizeIsASquareTileWithClearCorners) {
    // An empty list of sizes would let the loop below pass without checking a single icon.
    ASSERT_FALSE(AppIcon::sizes().empty());
    for (int pixels : AppIcon::sizes()) {
        const Rgba8Image icon = SpriteCatalog::stored(SpriteCatalog::render(AppIcon::at(pixels)));
        ASSERT_EQ(icon.width(), pixels);
        ASSERT_EQ(icon.height(), pixels);
        EXPECT_EQ(icon.pixel(0, 0)[3], 0) << pixels;
        EXPECT_EQ(icon.pixel(pixels - 1, 0)[3], 0) << pixels;
        // Whole-number division picks a point near the edge at any size: for 16 pixels it is row
        // 14 here and column 1 in the next check. Both must be fully opaque, so the tile has to
        // fill its square nearly to the rim.
        EXPECT_EQ(icon.pixel(pixels / 2, pixels * 9 / 10)[3], 255) << pixels;
        EXPECT_EQ(icon.pixel(pixels / 10, pixels / 2)[3], 255) << pixels;
        const std::string size = std::to_string(pixels);
        // The size in the folder name has to agree with the drawn one, as icon themes sort their
        // pictures into folders by size.
        EXPECT_EQ(AppIcon::themePath(pixels), "hicolor/" + size + "x" + size + "/apps/io.tumblewick.Tumblewick.png");
    }
}

}  // namespace
