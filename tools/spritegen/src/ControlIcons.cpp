/*
 * Builds the control icons as vector geometry in a 100 x 100 frame and registers them in a sprite
 * catalogue. Functions returning a ShapePtr combine primitives into one silhouette, and asGlyph
 * wraps that silhouette in a callback that later paints it in the common glyph style. The ring and
 * the spinner skip this path: they paint directly in white with varying alpha and have no shadow.
 * Geometry is built at registration, while painting waits until the stored callback is run with a
 * Painter.
 */
#include "ControlIcons.h"

#include "IconStyle.h"

namespace spritegen {
namespace {

namespace sh = shapes;

constexpr Vec2 kCentre{50, 50};

ShapePtr playShape() { return sh::offset(sh::polygon({{35, 27}, {35, 73}, {75, 50}}), 7.0f); }

ShapePtr pauseShape() { return sh::unite({sh::rect({{24, 20}, {42, 80}}, 7), sh::rect({{58, 20}, {76, 80}}, 7)}); }

ShapePtr downloadShape() {
    return sh::unite({sh::segment({50, 12}, {50, 50}, 13),
                      sh::offset(sh::polygon({{30, 44}, {70, 44}, {50, 66}}), 4.0f),
                      sh::path({{16, 62}, {16, 84}, {84, 84}, {84, 62}}, 11)});
}

ShapePtr arrowRightShape() {
    // The shaft stops at x = 76, short of the tip at 80, so its end stays behind the point of the
    // head.
    return sh::unite({sh::segment({18, 50}, {76, 50}, 16), sh::path({{52, 24}, {80, 50}, {52, 76}}, 16)});
}

ShapePtr homeShape() {
    const ShapePtr roof = sh::offset(sh::polygon({{50, 16}, {84, 46}, {16, 46}}), 4.0f);
    const ShapePtr chimney = sh::rect({{64, 16}, {76, 38}}, 3);
    const ShapePtr body = sh::rect({{24, 40}, {76, 86}}, 6);
    // The door reaches y = 92 although the body ends at 86. Its lower rounded corners start at y =
    // 87, so the cut leaves the bottom edge open and square.
    const ShapePtr door = sh::rect({{42, 60}, {58, 92}}, 5);
    return sh::subtract(sh::unite({roof, chimney, body}), door);
}

ShapePtr retryShape() {
    // The arc starts at -35 degrees and sweeps 305, ending at 270, which is the top point (50,
    // 25). The arrow head's base is centred on that same y = 25; moving or resizing the loop means
    // moving the head too.
    const ShapePtr loop = sh::arc({50, 54}, 29, -35, 305, 13);
    const ShapePtr head = sh::offset(sh::polygon({{47, 13}, {66, 25}, {47, 37}}), 3.5f);
    return sh::unite({loop, head});
}

ShapePtr shareShape() {
    const Vec2 a{70, 22}, b{28, 50}, c{70, 78};
    return sh::unite(
        {sh::circle(a, 13), sh::circle(b, 13), sh::circle(c, 13), sh::segment(a, b, 8), sh::segment(b, c, 8)});
}

ShapePtr settingsShape() {
    std::vector<ShapePtr> parts{sh::circle(kCentre, 30)};
    // Eight teeth at 45 degree steps. A tooth spans 20 to 42 units from the centre, so it overlaps
    // the hub of radius 30 and sticks out by 12. The hole is subtracted after the union and, at
    // radius 13, stays clear of the teeth.
    for (int i = 0; i < 8; ++i)
        parts.push_back(sh::rotated(sh::rect({{41, 8}, {59, 30}}, 4), kCentre, 45.0f * static_cast<float>(i)));
    return sh::subtract(sh::unite(parts), sh::circle(kCentre, 13));
}

ShapePtr closeShape() { return sh::unite({sh::segment({24, 24}, {76, 76}, 17), sh::segment({76, 24}, {24, 76}, 17)}); }

ShapePtr musicShape() {
    const ShapePtr heads = sh::unite({sh::rotated(sh::ellipse({30, 76}, {14, 10}), {30, 76}, -20),
                                      sh::rotated(sh::ellipse({72, 68}, {14, 10}), {72, 68}, -20)});
    // The second stem and note head repeat the first ones 42 units to the right and 8 higher. Both
    // stem tops end inside the slanted beam, which hides them.
    const ShapePtr stems = sh::unite({sh::rect({{37.5f, 22}, {44.5f, 76}}), sh::rect({{79.5f, 14}, {86.5f, 68}})});
    const ShapePtr beam = sh::offset(sh::polygon({{39, 16}, {85, 6}, {85, 19}, {39, 29}}), 1.5f);
    return sh::unite({heads, stems, beam});
}

ShapePtr soundShape() {
    const ShapePtr speaker = sh::offset(
        sh::unite({sh::rect({{14, 38}, {32, 62}}), sh::polygon({{28, 38}, {52, 18}, {52, 82}, {28, 62}})}), 3.0f);
    return sh::unite({speaker, sh::arc({56, 50}, 14, -50, 100, 8), sh::arc({56, 50}, 29, -50, 100, 8)});
}

ShapePtr vibrateShape() {
    const ShapePtr phone = sh::subtract(sh::rect({{32, 12}, {68, 88}}, 10), sh::rect({{39, 22}, {61, 70}}, 3));
    const ShapePtr button = sh::circle({50, 79}, 4);
    // The sign of dx mirrors the zigzag: the left one swings between x = 20 and 12, the right one
    // between 80 and 88.
    auto zigzag = [](float x, float dx) {
        return sh::path({{x, 28}, {x + dx, 36}, {x, 44}, {x + dx, 52}, {x, 60}, {x + dx, 68}}, 5.5f);
    };
    return sh::unite({sh::subtract(phone, button), zigzag(20, -8), zigzag(80, 8)});
}

ShapePtr leaderboardShape() {
    return sh::unite({sh::rect({{10, 54}, {36, 90}}, 5), sh::rect({{37, 36}, {63, 90}}, 5),
                      sh::rect({{64, 64}, {90, 90}}, 5), sh::offset(sh::star({50, 17}, 12, 5.5f, 5), 1.5f)});
}

ShapePtr checkShape() { return sh::path({{18, 52}, {40, 74}, {82, 28}}, 17); }

void drawRing(Painter& p) {
    const ShapePtr ring = sh::arc(kCentre, 36, -90, 280, 13);
    // The gradient starts 8 degrees before the arc, because angles just before its start wrap
    // round to the opaque end of the ramp and would show as a bright edge. Full white comes at 0.8
    // of a turn, -98 + 288 = 190 degrees, exactly where the arc ends (-90 + 280).
    p.fill(*ring,
           ConicGradient(kCentre, -98, ColorRamp{{0.0f, Color::hex(0xFFFFFF, 0.0f)}, {0.8f, Color::hex(0xFFFFFF)}}));
}

void drawSpinner(Painter& p) {
    constexpr int kSpokes = 12;
    for (int i = 0; i < kSpokes; ++i) {
        const float angle = -90.0f + 360.0f * static_cast<float>(i) / kSpokes;
        // Using i + 1 makes the last spoke fully opaque, while the first has 0.18 + 0.82 / 12,
        // about 0.25.
        const float alpha = 0.18f + 0.82f * static_cast<float>(i + 1) / kSpokes;
        p.fill(*sh::segment(kCentre + polar(24, angle), kCentre + polar(40, angle), 10), Color::hex(0xFFFFFF, alpha));
    }
}

// The callback runs after this function has returned, so it keeps its own ShapePtr instead of a
// reference.
std::function<void(Painter&)> asGlyph(ShapePtr shape) {
    return [shape = std::move(shape)](Painter& p) { iconstyle::glyph(p, shape); };
}

}  // namespace

void addControlIcons(SpriteCatalog& catalog) {
    using iconstyle::icon;
    constexpr int kSize = 128;
    catalog.add(icon("Icon Play", kSize, asGlyph(playShape())));
    catalog.add(icon("Icon Pause", kSize, asGlyph(pauseShape())));
    catalog.add(icon("Icon Download", kSize, asGlyph(downloadShape())));
    catalog.add(icon("Icon Arrow Right", kSize, asGlyph(arrowRightShape())));
    // The arrow is symmetric about y = 50, so half a turn gives the same result as mirroring it.
    catalog.add(icon("Icon Arrow Left", kSize, asGlyph(sh::rotated(arrowRightShape(), kCentre, 180))));
    catalog.add(icon("Icon Home", kSize, asGlyph(homeShape())));
    catalog.add(icon("Icon Retry", kSize, asGlyph(retryShape())));
    catalog.add(icon("Icon Share", kSize, asGlyph(shareShape())));
    catalog.add(icon("Icon Settings", kSize, asGlyph(settingsShape())));
    catalog.add(icon("Icon Close", 96, asGlyph(closeShape())));
    catalog.add(icon("Icon Music", kSize, asGlyph(musicShape())));
    catalog.add(icon("Icon Sound", kSize, asGlyph(soundShape())));
    catalog.add(icon("Icon Vibrate", kSize, asGlyph(vibrateShape())));
    catalog.add(icon("Icon Leaderboard", kSize, asGlyph(leaderboardShape())));
    catalog.add(icon("Icon Check", 96, asGlyph(checkShape())));
    catalog.add(icon("Icon Ring", kSize, drawRing));
    catalog.add(icon("Icon Spinner", kSize, drawSpinner));
}

}  // namespace spritegen
