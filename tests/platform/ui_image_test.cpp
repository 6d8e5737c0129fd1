/*
 * Checks the quads that images add to the 2D draw list: corners in screen pixels, texture
 * coordinates, colour, clipping and order. A test builds objects under the fixture's canvas, calls
 * Step() to run a frame and then reads the list, so a changed property shows only after the next
 * Step. The expected numbers rest on a screen of 1080 x 1920 with one canvas unit per pixel,
 * centred at (540, 960). In an upright quad corner 0 is the bottom left and corner 2 the top
 * right, while v runs downwards, so the bottom edge has the larger v.
 */
#include <cmath>
#include <fstream>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiGrayscale.h"
#include "support/UiFixture.h"

using namespace tw;

namespace {
class UiImage : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    // An image centred on the screen (pixels 540 +- w/2, 960 +- h/2).
    Image* MakeImage(Vector2 size, const Sprite* sprite = nullptr, Transform* parent = nullptr) {
        // Without a parent the image hangs directly under the canvas, so a 100 x 60 image covers x
        // 490 to 590 and y 930 to 990.
        RectTransform* rt = MakeRect("image", parent ? parent : canvas->transform(), {0, 0}, size);
        Image* image = rt->gameObject()->AddComponent<Image>();
        image->SetSprite(sprite);
        return image;
    }
    // Holds what the last Step() drew, so sizes and indices read here mean something only after a
    // Step.
    static const std::vector<Quad2D>& Quads() { return DrawList2D::Frame().Quads(); }
    // Shoelace sum over the four edges, wrapping from corner 3 back to corner 0. For (0, 0), (2,
    // 0), (2, 1), (0, 1) the terms are 0, 2, 2 and 0, and half their sum is the area 2. A quad
    // with two equal corners, which is really a triangle, still gives its true area.
    static float Area(const Quad2D& q) {
        float twice = 0;
        for (int i = 0; i < 4; ++i) {
            const Vector2 a = q.corners[i], b = q.corners[(i + 1) % 4];
            twice += a.x * b.y - b.x * a.y;
        }
        return twice / 2;  // positive for counter-clockwise corners
    }
    Canvas* canvas = nullptr;
};

// The tolerance of a thousandth absorbs float rounding, for pixels and texture coordinates alike.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}
}  // namespace

TEST_F(UiImage, SlicedKeepsBordersAndStretchesTheMiddle) {
    // A border of 10 on each side cuts the 30 x 30 texture into equal thirds, hence the 1/3 and
    // 2/3 in fs.
    SpriteLibrary::Register("Frame", SolidTexture(30, 30), Vector4(10));
    Image* image = MakeImage({100, 60}, SpriteLibrary::Find("Frame"));
    image->SetType(Image::Type::Sliced);
    Step();
    ASSERT_EQ(Quads().size(), 9u);
    // The outer pieces keep their 10 pixels and the middle takes the rest: 100 - 20 = 80 across
    // and 60 - 20 = 40 up.
    const float xs[] = {490, 500, 580, 590}, ys[] = {930, 940, 980, 990};
    const float fs[] = {0, 1.0f / 3, 2.0f / 3, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << col);
            // Quads come row by row from the bottom, so row 1, column 2 is quad 5.
            const Quad2D& q = Quads()[static_cast<std::size_t>(row * 3 + col)];
            ExpectNear(q.corners[0], {xs[col], ys[row]});
            ExpectNear(q.corners[2], {xs[col + 1], ys[row + 1]});
            // The bottom row on the screen shows the last third of the texture, with v going from
            // 1 down to 2/3.
            ExpectNear(q.uvs[0], {fs[col], 1 - fs[row]});
            ExpectNear(q.uvs[2], {fs[col + 1], 1 - fs[row + 1]});
        }

    image->SetFillCenter(false);
    Step();
    EXPECT_EQ(Quads().size(), 8u);

    // Narrower than both side borders: they shrink together and the middle column goes.
    image->SetFillCenter(true);
    // The side borders want 20 pixels and have 15, so each is scaled by 15 / 20 to 7.5. Nothing
    // remains for the middle column, which gives no quads, leaving 2 columns of 3 rows.
    image->rectTransform()->SetSizeDelta({15, 60});
    Step();
    ASSERT_EQ(Quads().size(), 6u);
    EXPECT_NEAR(Quads()[0].corners[1].x - Quads()[0].corners[0].x, 7.5f, 1e-3f);
}

// Origin 0 means left or bottom, origin 1 right or top. The cut takes away pixels and texture
// together, so the picture is cropped and not squeezed: a horizontal fill of 0.25 from origin 1
// keeps 25 of 100 pixels, starting at 590 - 25 = 565, with u from 0.75 to 1.
TEST_F(UiImage, FilledHorizontalAndVerticalCutFromTheOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect pixels;
        Vector2 uvBottomLeft, uvTopRight;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {490, 930, 25, 60}, {0, 1}, {0.25f, 0}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {565, 930, 25, 60}, {0.75f, 1}, {1, 0}},
        {Image::FillMethod::Vertical, 0, 0.5f, {490, 930, 100, 30}, {0, 1}, {1, 0.5f}},
        {Image::FillMethod::Vertical, 1, 0.5f, {490, 960, 100, 30}, {0, 0.5f}, {1, 0}},
    };
    // One image serves all the cases, so each round has to set method, origin and amount anew.
    Image* image = MakeImage({100, 60});
    image->SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        Step();
        ASSERT_EQ(Quads().size(), 1u);
        ExpectNear(Quads()[0].corners[0], c.pixels.min());
        ExpectNear(Quads()[0].corners[2], c.pixels.max());
        ExpectNear(Quads()[0].uvs[0], c.uvBottomLeft);
        ExpectNear(Quads()[0].uvs[2], c.uvTopRight);
    }
    // An empty fill gives no quad at all, not one of zero width.
    image->SetFillAmount(0);
    Step();
    EXPECT_TRUE(Quads().empty());
}

// The area fraction equals the amount here only because the rectangle is square and the amounts
// are whole eighths of a turn: each 45 degree wedge between a middle line and a diagonal holds an
// eighth of the area. Other angles would need their own fractions. Area alone cannot tell
// clockwise from counter-clockwise, which is what the region settles.
TEST_F(UiImage, RadialFillSweepsFromItsOrigin) {
    Image* image = MakeImage({100, 100});  // pixels 490..590 x 910..1010, centre (540, 960)
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        float areaFraction;
        Rect region;  // where every corner must lie
    } cases[] = {
        {0, true, 0.125f, 0.125f, {490, 910, 50, 50}},  // from the bottom towards the left
        {0, true, 0.25f, 0.25f, {490, 910, 50, 50}},
        {0, false, 0.25f, 0.25f, {540, 910, 50, 50}},  // towards the right
        {2, true, 0.25f, 0.25f, {540, 960, 50, 50}},   // from the top towards the right
        {1, true, 0.375f, 0.375f, {490, 910, 100, 100}},
        {0, true, 1.0f, 1.0f, {490, 910, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << " amount " << c.amount);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Step();
        float area = 0;
        // How many quads make up the sweep is left open; together they must cover the right area
        // in the right place.
        for (const Quad2D& q : Quads()) {
            EXPECT_GE(Area(q), -1e-3f);  // counter-clockwise corners
            area += Area(q);
            for (int i = 0; i < 4; ++i) {
                // The region is widened by a thousandth on every side, because correct corners lie
                // exactly on its edges and rounding could push them out.
                EXPECT_TRUE(
                    Rect(c.region.x - 1e-3f, c.region.y - 1e-3f, c.region.width + 2e-3f, c.region.height + 2e-3f)
                        .Contains(q.corners[i]));
                // Texture coordinates follow the position within the rectangle.
                ExpectNear(q.uvs[i], {(q.corners[i].x - 490) / 100, 1 - (q.corners[i].y - 910) / 100});
            }
        }
        // An amount of 0.375 has to cover 3750 of the 10000 square pixels. Overlapping quads would
        // be counted twice and exceed that.
        EXPECT_NEAR(area, c.areaFraction * 100 * 100, 0.5f);
    }
}

TEST_F(UiImage, PreserveAspectFitsTheSpriteAroundThePivot) {
    SpriteLibrary::Register("Wide", SolidTexture(200, 100));
    Image* image = MakeImage({100, 100}, SpriteLibrary::Find("Wide"));
    image->SetPreserveAspect(true);
    Step();
    ASSERT_EQ(Quads().size(), 1u);
    // A 2:1 sprite in a 100 x 100 rectangle is limited by the width, so it is drawn 100 x 50 and y
    // runs from 960 - 25 to 960 + 25.
    ExpectNear(Quads()[0].corners[0], {490, 935});
    ExpectNear(Quads()[0].corners[2], {590, 985});
    // Unlike the aspect fit, which leaves the rectangle alone and changes only the drawing, this
    // writes the sprite's size into the size delta.
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(200, 100));
}

TEST_F(UiImage, GroupsGreyAndMasksApplyToEverythingBelow) {
    RectTransform* panel = MakeRect("panel", canvas->transform(), {0, 0}, {200, 200});
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->gameObject()->AddComponent<RectMask>();
    RectTransform* inner = MakeRect("inner", panel);
    inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* inside = MakeImage({50, 50}, nullptr, inner);
    inside->color = Color(1, 0, 0, 0.8f);
    Image* outside = MakeImage({50, 50}, nullptr, inner);
    // Its centre moves to x 940, well past the mask's right edge at 640, so it adds no quad and
    // the count below stays at one.
    outside->rectTransform()->SetAnchoredPosition({400, 0});  // beyond the mask
    Step();
    ASSERT_EQ(Quads().size(), 1u);
    // The alphas of both groups multiply into the image's own: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(Quads()[0].color.a, 0.8f * 0.25f, 1e-5f);
    EXPECT_TRUE(Quads()[0].clipped);
    // The clip is x, y, width and height in pixels; the 200 x 200 panel starts at 540 - 100 and
    // 960 - 100.
    EXPECT_EQ(Quads()[0].clip, Vector4(440, 860, 200, 200));
    EXPECT_FALSE(Quads()[0].grayscale);

    panel->gameObject()->AddComponent<UiGrayscale>();
    Step();
    EXPECT_TRUE(Quads()[0].grayscale);
    // This cuts the chain above the inner group, so only its own half remains: 0.8 * 0.5 = 0.4.
    inner->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    Step();
    EXPECT_NEAR(Quads()[0].color.a, 0.8f * 0.5f, 1e-5f);
    inside->SetEnabled(false);
    Step();
    EXPECT_TRUE(Quads().empty());
}

TEST_F(UiImage, QuadsFollowMovesAndResizesOfAncestors) {
    RectTransform* panel = MakeRect("panel", canvas->transform(), {0, 0}, {200, 100});
    Image* fill = MakeImage({0, 0}, nullptr, panel);
    // With a margin of 10 the fill takes its size from the panel: the panel spans x 440 to 640 and
    // y 910 to 1010, so the fill starts at (450, 920).
    fill->rectTransform()->Stretch({10, 10}, {10, 10});
    Step();
    ASSERT_EQ(Quads().size(), 1u);
    ExpectNear(Quads()[0].corners[0], {450, 920});
    panel->SetAnchoredPosition({100, 0});
    Step();
    ExpectNear(Quads()[0].corners[0], {550, 920});
    // The panel grows about its centre, now at x 640, and spans 440 to 840. The fill's edges
    // therefore go to 450 and 830.
    panel->SetSizeDelta({400, 100});
    Step();
    ExpectNear(Quads()[0].corners[0], {450, 920});
    ExpectNear(Quads()[0].corners[2], {830, 1000});
    canvas->transform()->Find("panel")->gameObject()->SetActive(false);
    Step();
    EXPECT_TRUE(Quads().empty());
}

// The canvases are created out of their sort order and each image has its own colour, so the
// sequence of colours in the list shows how the canvases were ranked.
TEST_F(UiImage, CanvasesDrawInSortOrder) {
    Canvas* front = MakeCanvas("front", 2);
    Canvas* middle = MakeCanvas("middle", 1);
    MakeImage({10, 10})->color = Color(0, 0, 0, 1);  // on the canvas of order 0
    MakeImage({10, 10}, nullptr, front->transform())->color = Color(0, 0, 1, 1);
    MakeImage({10, 10}, nullptr, middle->transform())->color = Color(0, 1, 0, 1);
    RectTransform* nestedRect = MakeRect("nested", canvas->transform());
    Canvas* nested = nestedRect->gameObject()->AddComponent<Canvas>();
    // With the override the nested canvas is ranked by its own order 5 and not by its parent's 0.
    nested->overrideSorting = true;
    nested->sortOrder = 5;
    MakeImage({10, 10}, nullptr, nestedRect)->color = Color(1, 0, 0, 1);
    Canvas* later = MakeCanvas("later", 1);  // equal order: the later object draws on top
    MakeImage({10, 10}, nullptr, later->transform())->color = Color(1, 1, 0, 1);
    Step();
    ASSERT_EQ(Quads().size(), 5u);
    EXPECT_EQ(Quads()[0].color, Color(0, 0, 0, 1));
    EXPECT_EQ(Quads()[1].color, Color(0, 1, 0, 1));
    EXPECT_EQ(Quads()[2].color, Color(1, 1, 0, 1));
    EXPECT_EQ(Quads()[3].color, Color(0, 0, 1, 1));
    EXPECT_EQ(Quads()[4].color, Color(1, 0, 0, 1));  // the nested canvas draws above order 2
}

TEST_F(UiImage, SpritesLoadFromTheImagesFolderWithTheirBorders) {
    const auto root = DataDir() / "assets";
    std::filesystem::create_directories(root / "Images");
    static const unsigned char kRedPng[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x7f,
        0xa8, 0x7d, 0x63, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
        0xcf, 0xc0, 0xf0, 0x1f, 0x19, 0x33, 0xa0, 0x0b, 0x00, 0x00, 0x0f, 0x21, 0x0f, 0xf1, 0x04,
        0x37, 0xc6, 0x9f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    std::ofstream(root / "Images" / "Tile.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(kRedPng), sizeof(kRedPng));
    std::ofstream(root / "Images" / "sprites.tsv")
        << "name\twidth\theight\tborder\nTile\t4\t2\t1\nOther\t9\t9\t1,2,3,4\n";
    // The asset root is shared by the whole program, so the old one is kept and put back after the
    // lookups.
    const auto previousRoot = Resources::AssetRoot();
    Resources::SetAssetRoot(root);

    const Sprite* tile = SpriteLibrary::Find("Tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->size(), Vector2(4, 2));
    EXPECT_EQ(tile->border, Vector4(1));
    ASSERT_NE(tile->texture, nullptr);
    EXPECT_EQ(tile->texture->pixels[0], 255);  // red
    EXPECT_EQ(tile->texture->pixels[1], 0);
    EXPECT_EQ(SpriteLibrary::Find("Tile"), tile);  // loaded once

    int errors = 0;
    // The sink refers to a local variable, so it has to be removed before this test returns. The
    // comparison adds 1 for an error and 0 for other levels.
    Log::SetSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    EXPECT_EQ(SpriteLibrary::Find("Missing"), nullptr);
    Log::SetSink(nullptr);
    EXPECT_EQ(errors, 1);
    Resources::SetAssetRoot(previousRoot);

    const auto borders =
        SpriteLibrary::ParseBorders("name\twidth\theight\tborder\nA\t1\t1\t5\r\nB\t1\t1\t1,2,3,4\nC\t1\t1\tx\n");
    // Three rows go in and two come out: the header gives no entry, the carriage return after the
    // 5 does no harm, and the row whose border is x is left out.
    ASSERT_EQ(borders.size(), 2u);
    EXPECT_EQ(borders.at("A"), Vector4(5));
    EXPECT_EQ(borders.at("B"), Vector4(1, 2, 3, 4));
}
