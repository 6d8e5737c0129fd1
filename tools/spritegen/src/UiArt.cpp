/*
 * Draws the interface pictures from layered shapes and registers them with their nine-slice
 * borders. Each drawing function paints back to front, so later fills cover earlier ones and leave
 * strips of them showing as lips and rims. The size, margin and radius constants feed both the
 * drawing and the borders computed at registration, which keeps the stretchable middle clear of
 * the rounded corners.
 */
#include "UiArt.h"

#include "IconStyle.h"
#include "Shapes.h"

namespace spritegen {
namespace {

namespace sh = shapes;
using iconstyle::verticalGradient;

Color hex(std::uint32_t rgb, float alpha = 1.0f) { return Color::hex(rgb, alpha); }

// A negative inset makes the box larger than the picture.
Box frame(int width, int height, float inset = 0.0f) {
    return Box{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}}.grown(-inset);
}

// White card: a margin for its shadow, a light-grey lip along the bottom.
constexpr int kPanelSize = 600;
constexpr float kPanelMargin = 32.0f;
constexpr float kPanelRadius = 48.0f;
constexpr float kPanelLip = 8.0f;

void drawPanel(Painter& p) {
    const Box body = frame(kPanelSize, kPanelSize, kPanelMargin);
    const ShapePtr card = sh::rect(body, kPanelRadius);
    p.shadow(*card, hex(0x1A2340, 0.22f), 16.0f, {0, 8});
    p.fill(*card, hex(0xD5DDEA));
    // The face ends 8 pixels above the card, so the grey fill beneath stays visible as the lip.
    const ShapePtr face = sh::rect({body.min, body.max - Vec2{0, kPanelLip}}, kPanelRadius);
    p.fill(*face, verticalGradient(*face, hex(0xFFFFFF), hex(0xF3F6FB)));
}

constexpr float kDarkStroke = 3.0f;

void drawPanelDark(Painter& p) {
    const ShapePtr card = sh::rect(frame(kPanelSize, kPanelSize), kPanelRadius);
    p.fill(*card, verticalGradient(*card, hex(0x1E2348, 0.86f), hex(0x12152E, 0.86f)));
    // The band is centred on an edge moved 3 pixels inwards, so it covers depths from 1.5 to 4.5
    // and leaves a thin dark rim outside it.
    p.fill(*sh::outline(sh::offset(card, -kDarkStroke), kDarkStroke), hex(0xFFFFFF, 0.12f));
}

// Rounded button face over a darker lip, so it reads as raised and pressable.
constexpr int kButtonWidth = 480;
constexpr int kButtonHeight = 160;
constexpr float kButtonMargin = 14.0f;
constexpr float kButtonLip = 12.0f;
constexpr float kButtonRadius = 44.0f;

struct ButtonTones {
    Color top;
    Color bottom;
    Color lip;
};

// Shared by all button colours; only the tones differ, so every button has the same outline and
// can use the same border.
void drawButton(Painter& p, const ButtonTones& tones) {
    const Box all = frame(kButtonWidth, kButtonHeight, kButtonMargin);
    const ShapePtr lip = sh::rect(all, kButtonRadius);
    p.shadow(*lip, hex(0x000000, 0.28f), 7.0f, {0, 4});
    p.fill(*lip, tones.lip);
    // With the constants above, the lip spans y 14 to 146 and the face 14 to 134, leaving 12
    // pixels of lip below.
    const Box faceBox{all.min, all.max - Vec2{0, kButtonLip}};
    const ShapePtr face = sh::rect(faceBox, kButtonRadius);
    p.fill(*face, verticalGradient(*face, tones.top, tones.bottom));
    // The face is 120 high, so the gloss ends at 14 + 57.6 = 71.6. Its band starts at 21 and is
    // 50.6 high, so rect() reduces the radius of 32 to 25.3.
    const float glossBottom = faceBox.min.y + faceBox.size().y * 0.48f;
    const ShapePtr glossBand =
        sh::rect({faceBox.min + Vec2{14, 7}, {faceBox.max.x - 14, glossBottom}}, kButtonRadius - 12);
    p.fill(*glossBand, verticalGradient(*glossBand, hex(0xFFFFFF, 0.42f), hex(0xFFFFFF, 0.08f)));
    p.fill(*sh::outline(face, 2.0f), tones.lip.withAlpha(0.35f));
}

constexpr int kBarWidth = 592;
constexpr int kBarHeight = 40;
constexpr float kBarRadius = 20.0f;

void drawBarBackground(Painter& p) {
    const ShapePtr bar = sh::rect(frame(kBarWidth, kBarHeight), kBarRadius);
    p.fill(*bar, verticalGradient(*bar, hex(0x0B1030, 0.42f), hex(0x0B1030, 0.26f)));
    // The band runs from 1 pixel inside the bar's edge to 5 outside; the intersection keeps just
    // the inner pixel as a darker rim.
    p.fill(*sh::intersect(bar, sh::outline(sh::offset(bar, 2.0f), 6.0f)), hex(0x000000, 0.12f));
}

void drawBarFill(Painter& p) {
    const Box box = frame(kBarWidth, kBarHeight, 3.0f);
    // Taking the inset off the radius keeps the fill parallel to the background: 17 is half of the
    // 34-pixel height, so the ends stay semicircles.
    const ShapePtr bar = sh::rect(box, kBarRadius - 3.0f);
    p.fill(*bar, LinearGradient({0, box.min.y}, {0, box.max.y},
                                ColorRamp{{0.0f, hex(0xFFFFFF)}, {0.55f, hex(0xEEF1F6)}, {1.0f, hex(0xC9D0DC)}}));
    const ShapePtr shine = sh::rect({box.min + Vec2{10, 4}, {box.max.x - 10, box.min.y + 12}}, 4);
    p.fill(*shine, hex(0xFFFFFF, 0.9f));
}

// The radius of 124 leaves 4 pixels to each side of the 256-pixel picture.
void drawCircle(Painter& p) { p.shadow(*sh::circle({128, 128}, 124), hex(0xFFFFFF), 3.0f); }

// The box reaches 1 pixel past each side, so the edge pixels lie well inside the shape and get no
// anti-aliased border.
void drawWhite(Painter& p) { p.fill(*sh::rect(frame(16, 16, -1.0f)), hex(0xFFFFFF)); }

void drawGradientVertical(Painter& p) {
    // The box overshoots the picture, but the fade still runs from exactly 0 to 256.
    p.fill(*sh::rect(frame(16, 256, -1.0f)),
           LinearGradient({0, 0}, {0, 256}, ColorRamp{hex(0xFFFFFF), hex(0xFFFFFF, 0.0f)}));
}

// Light-grey and white so that the interface can tint it to the theme colour.
void drawBadge(Painter& p) {
    // The centre sits 2 pixels above the middle: the rim spans y 6 to 130, leaving more room
    // below, where the shadow is shifted.
    const Vec2 c{70, 68};
    const ShapePtr rim = sh::circle(c, 62);
    p.shadow(*rim, hex(0x000000, 0.28f), 6.0f, {0, 3});
    p.fill(*rim, verticalGradient(*rim, hex(0xE4E8EF), hex(0xA9B2C1)));
    const ShapePtr inner = sh::circle(c, 51);
    p.fill(*inner, verticalGradient(*inner, hex(0xF1F3F7), hex(0xFFFFFF)));
    p.fill(*sh::outline(inner, 2.0f), hex(0x9AA3B3, 0.6f));
}

SpriteSpec sprite(std::string name, int width, int height, int border, std::function<void(Painter&)> draw) {
    return {std::move(name), width, height, border, std::move(draw)};
}

}  // namespace

void addUiArt(SpriteCatalog& catalog) {
    // Margin plus radius is 80, the distance from the picture's edge to where the corner curve
    // ends.
    const int panelBorder = static_cast<int>(kPanelMargin + kPanelRadius);
    // Adds the lip because the face's lower corners sit 12 pixels higher. The sum is 70, and twice
    // that fits the 160-pixel height that add() checks.
    const int buttonBorder = static_cast<int>(kButtonMargin + kButtonLip + kButtonRadius);
    catalog.add(sprite("Panel", kPanelSize, kPanelSize, panelBorder, drawPanel));
    catalog.add(
        sprite("Panel Dark", kPanelSize, kPanelSize, static_cast<int>(kPanelRadius + kDarkStroke), drawPanelDark));
    const struct {
        const char* name;
        ButtonTones tones;
    } buttons[] = {
        {"Button Green", {hex(0x7BE35A), hex(0x33B52D), hex(0x1D7A22)}},
        {"Button Blue", {hex(0x5ECBFF), hex(0x2389EB), hex(0x1556A8)}},
        {"Button Orange", {hex(0xFFC24D), hex(0xFF8418), hex(0xC0500A)}},
        {"Button Pink", {hex(0xFF8CC6), hex(0xF23F8F), hex(0xAD1E64)}},
        {"Button Grey", {hex(0xE3E7EE), hex(0xAEB6C4), hex(0x788194)}},
    };
    // The tones are captured by copy, because the catalog keeps the drawing function after this
    // local array is gone.
    for (const auto& b : buttons)
        catalog.add(sprite(b.name, kButtonWidth, kButtonHeight, buttonBorder,
                           [tones = b.tones](Painter& p) { drawButton(p, tones); }));
    // Twice the border of 20 is exactly the bar's height, the largest that add() accepts.
    catalog.add(sprite("Bar Background", kBarWidth, kBarHeight, static_cast<int>(kBarRadius), drawBarBackground));
    catalog.add(sprite("Bar Fill", kBarWidth, kBarHeight, static_cast<int>(kBarRadius), drawBarFill));
    catalog.add(sprite("Circle", 256, 256, 0, drawCircle));
    catalog.add(sprite("White", 16, 16, 0, drawWhite));
    catalog.add(sprite("Gradient Vertical", 16, 256, 0, drawGradientVertical));
    catalog.add(sprite("Badge", 140, 140, 0, drawBadge));
}

}  // namespace spritegen
