/*
 * Paints the full-colour item icons and registers them with their pixel sizes. A drawing function
 * works back to front in the 100-unit frame: shadow and dark rim first, then body colours, then
 * details and highlights. Many take rim and body from iconstyle::sticker, while others lay these
 * layers down by hand because they need several parts or special gradients. The functions keep no
 * state between calls, so they can run in any order, but the order of fills inside one decides
 * what stays visible.
 */
#include "ItemIcons.h"

#include "IconStyle.h"

namespace spritegen {
namespace {

namespace sh = shapes;
using iconstyle::Tones;

Color hex(std::uint32_t rgb, float alpha = 1.0f) { return Color::hex(rgb, alpha); }

void drawGem(Painter& p) {
    const Vec2 t0{32, 20}, t1{68, 20}, g0{11, 40}, g1{35, 40}, g2{65, 40}, g3{89, 40}, apex{50, 88};
    const ShapePtr body = sh::polygon({g0, t0, t1, g3, apex});
    const ShapePtr rim = sh::offset(body, 4.5f);
    p.shadow(*rim, hex(0x000000, 0.28f), 6.0f, {0, 3.5f});
    p.fill(*rim, hex(0x0B4A8F));
    // The six facets below tile this body completely. Along a shared edge each facet covers a
    // pixel only partly, so this base blue shows through the seams instead of the dark rim.
    p.fill(*body, hex(0x2BB5EC));
    const struct {
        std::vector<Vec2> corners;
        Color colour;
    } facets[] = {
        {{t0, t1, g2, g1}, hex(0xC4F6FF)}, {{g0, t0, g1}, hex(0x8FE6FF)},   {{t1, g3, g2}, hex(0x4CCBF4)},
        {{g0, g1, apex}, hex(0x5AD3FA)},   {{g1, g2, apex}, hex(0x2AA9EA)}, {{g2, g3, apex}, hex(0x137ACB)},
    };
    for (const auto& f : facets) p.fill(*sh::polygon(f.corners), f.colour);
    const Color edge = hex(0xFFFFFF, 0.45f);
    // The vector type is spelled out on the first list so that the loop can deduce it for the
    // second. Clipping to the body keeps the strokes from spilling onto the rim where they end at
    // its corners.
    for (const auto& line : {std::vector<Vec2>{g0, g3}, {t0, g1, apex, g2, t1}})
        p.fill(*sh::intersect(sh::path(line, 1.6f), body), edge);
    iconstyle::gloss(p, sh::polygon({t0, t1, g2, g1}), {40, 24}, {16, 10}, 0.7f);
    iconstyle::sparkle(p, {80, 20}, 11.0f);
}

void drawAd(Painter& p) {
    const ShapePtr screen = sh::rect({{8, 26}, {88, 86}}, 14);
    iconstyle::sticker(p, screen, {hex(0xA56BFF), hex(0x6A2FE0), hex(0x3A128A)});
    const ShapePtr inner = sh::rect({{16, 34}, {80, 78}}, 8);
    p.fill(*inner, iconstyle::verticalGradient(*inner, hex(0x4B1FB0), hex(0x5F2BD0)));
    iconstyle::gloss(p, inner, {36, 30}, {40, 18}, 0.22f);
    const ShapePtr play = sh::offset(sh::polygon({{41, 45}, {41, 67}, {60, 56}}), 3.5f);
    p.shadow(*play, hex(0x000000, 0.3f), 3.0f, {0, 1.5f});
    p.fill(*play, hex(0xFFFFFF));

    // The tag comes after the screen because it overlaps the screen's upper right corner.
    const ShapePtr tag = sh::rect({{54, 6}, {96, 34}}, 14);
    iconstyle::sticker(p, tag, {hex(0xFF6B6B), hex(0xF0304F), hex(0x9C1030)}, 3.0f);
    constexpr float kStroke = 3.8f;
    // The letters are built from strokes. In the second one, the half circle around (83, 20) with
    // radius 8 runs from -90 to 90 degrees, so it meets the two short bars at (83, 12) and (83,
    // 28).
    const ShapePtr letters = sh::unite({
        sh::path({{61, 28}, {66.5f, 12}, {72, 28}}, kStroke),
        sh::segment({63.2f, 22.5f}, {69.8f, 22.5f}, kStroke),
        sh::path({{79, 12}, {79, 28}}, kStroke),
        sh::path({{79, 12}, {83, 12}}, kStroke),
        sh::path({{79, 28}, {83, 28}}, kStroke),
        sh::arc({83, 20}, 8, -90, 180, kStroke),
    });
    p.fill(*letters, hex(0xFFFFFF));
}

void drawHeart(Painter& p) {
    const ShapePtr heart = sh::heart({50, 52}, 82);
    iconstyle::sticker(p, heart, {hex(0xFF7A9A), hex(0xE8194B), hex(0x96102F)});
    iconstyle::gloss(p, heart, {32, 30}, {14, 9}, 0.75f);
    p.fill(*sh::circle({62, 27}, 3.5f), hex(0xFFFFFF, 0.6f));
}

// Both the filled and the empty star use this outline, so one can replace the other without any
// shift in silhouette.
ShapePtr starShape() { return sh::offset(sh::star({50, 54}, 38, 17, 5), 4.0f); }

void drawStar(Painter& p) {
    const ShapePtr star = starShape();
    iconstyle::sticker(p, star, {hex(0xFFE866), hex(0xFFAE00), hex(0xB25E00)});
    // Each arm is split along its centre line into a lit and a shaded half.
    for (int i = 0; i < 5; ++i) {
        const float tip = -90.0f + 72.0f * static_cast<float>(i);
        // The wedge runs from the centre line of an arm to the notch 36 degrees further on; for i
        // = 0 that is -90 to -54 degrees. Its radius of 60 lies well beyond the star's 38 + 4, so
        // after the intersection only the star's own edge bounds the shade.
        const ShapePtr shade =
            sh::polygon({{50, 54}, Vec2{50, 54} + polar(60, tip), Vec2{50, 54} + polar(60, tip + 36.0f)});
        p.fill(*sh::intersect(shade, star), hex(0xD97A00, 0.28f));
    }
    iconstyle::gloss(p, star, {42, 30}, {18, 14}, 0.55f);
}

// An empty slot: the star's outline in grey with a sunken, darker-at-the-top inside.
void drawStarEmpty(Painter& p) {
    const ShapePtr star = starShape();
    iconstyle::sticker(p, star, {hex(0xB9C0CD), hex(0xDCE0E8), hex(0x8D96A8)});
}

void drawLock(Painter& p) {
    // The arc covers the upper half circle and ends at (31, 40) and (69, 40), where the straight
    // legs take over. The legs run to y = 52, below the body's top at 46, so the body painted
    // later hides their ends.
    const ShapePtr shackle = sh::unite({sh::arc({50, 40}, 19, 180, 180, 10), sh::segment({31, 40}, {31, 52}, 10),
                                        sh::segment({69, 40}, {69, 52}, 10)});
    p.shadow(*shackle, hex(0x000000, 0.25f), 5.0f, {0, 3});
    p.fill(*sh::offset(shackle, 3.5f), hex(0x4F5868));
    p.fill(*shackle, LinearGradient({31, 0}, {69, 0}, ColorRamp{hex(0xF2F5FA), hex(0xA9B3C2)}));
    const ShapePtr body = sh::rect({{18, 46}, {82, 92}}, 12);
    iconstyle::sticker(p, body, {hex(0xFFD84D), hex(0xF59B00), hex(0xA35A00)});
    iconstyle::gloss(p, body, {38, 44}, {34, 14}, 0.5f);
    const ShapePtr keyhole =
        sh::unite({sh::circle({50, 64}, 7), sh::offset(sh::polygon({{47, 66}, {53, 66}, {54, 79}, {46, 79}}), 1.5f)});
    p.fill(*keyhole, hex(0x7A3F00));
    // Subtracting a copy moved down by 1.8 leaves a thin sliver along the upper edges, which reads
    // as shade inside the keyhole.
    p.fill(*sh::subtract(keyhole, sh::transformed(keyhole, Transform{}.translated({0, 1.8f}))), hex(0x3A1E00, 0.6f));
}

void drawDisk(Painter& p) {
    const Vec2 c{50, 50};
    const ShapePtr hole = sh::circle(c, 3.2f);
    // The hole is cut out of both the disk and the label, so the background stays visible through
    // it.
    const ShapePtr disk = sh::subtract(sh::circle(c, 46), hole);
    p.shadow(*disk, hex(0x000000, 0.35f), 6.0f, {0, 3});
    p.fill(*disk, RadialGradient(c, 46, ColorRamp{{0.0f, hex(0x3A3A4C)}, {1.0f, hex(0x16161F)}}));
    // Ten faint grooves, from radius 20 to 43.4. They begin outside the label, whose radius is 17.
    for (float r = 20.0f; r < 44.0f; r += 2.6f) p.fill(*sh::outline(sh::circle(c, r), 0.7f), hex(0xFFFFFF, 0.07f));
    // Two glints peak at 0.06 and 0.56 of a turn, exactly opposite each other; from the start
    // angle of 190 they fall at 211.6 and 31.6 degrees. Both ends of the ramp are transparent, so
    // no seam shows where the angle wraps.
    const ColorRamp sheen{{0.00f, hex(0xFFFFFF, 0.0f)}, {0.06f, hex(0xFFFFFF, 0.22f)}, {0.14f, hex(0xFFFFFF, 0.0f)},
                          {0.50f, hex(0xFFFFFF, 0.0f)}, {0.56f, hex(0xFFFFFF, 0.16f)}, {0.64f, hex(0xFFFFFF, 0.0f)}};
    p.fill(*disk, ConicGradient(c, 190, sheen));
    p.fill(*sh::outline(sh::circle(c, 45.2f), 1.6f), hex(0x55556A));
    const ShapePtr label = sh::subtract(sh::circle(c, 17), hole);
    p.fill(*label, RadialGradient({46, 44}, 20, ColorRamp{hex(0xFF7FA6), hex(0xF02D5E)}));
    p.fill(*sh::outline(sh::circle(c, 12), 1.2f), hex(0xFFFFFF, 0.5f));
    p.fill(*sh::arc(c, 8, 200, 70, 2.4f), hex(0xFFFFFF, 0.85f));
}

void drawHand(Painter& p) {
    const ShapePtr index = sh::segment({44, 14}, {44, 56}, 17);
    const ShapePtr palm = sh::rect({{30, 48}, {80, 88}}, 15);
    const ShapePtr fingers = sh::unite({sh::segment({58, 52}, {58, 58}, 15), sh::segment({71, 55}, {71, 62}, 14),
                                        sh::segment({80, 61}, {80, 68}, 12)});
    const ShapePtr thumb = sh::segment({33, 72}, {19, 56}, 14);
    // The parts are united before the rim is made, so that one rim runs round the whole hand and
    // none cuts across the palm.
    const ShapePtr hand = sh::unite({index, palm, fingers, thumb});
    const ShapePtr rim = sh::offset(hand, 4.5f);
    p.shadow(*rim, hex(0x000000, 0.3f), 6.0f, {0, 3.5f});
    p.fill(*rim, hex(0x2A2F3D));
    p.fill(*hand, iconstyle::verticalGradient(*hand, hex(0xFFFFFF), hex(0xE2E7F0)));
    const Color crease = hex(0x2A2F3D, 0.55f);
    // The union removes the borders between fingers, so these creases bring them back about midway
    // between neighbours: the fingers at x = 44 and 58 get one at 51.
    for (float x : {51.0f, 64.5f, 76.0f}) p.fill(*sh::segment({x, 56}, {x, 63}, 2.2f), crease);
    p.fill(*sh::arc({44, 22}, 5, 200, 140, 2.0f), hex(0x2A2F3D, 0.25f));
    // The cuff is painted last and starts at y = 84, covering the palm's lower edge at 88.
    const ShapePtr cuff = sh::rect({{28, 84}, {82, 97}}, 5);
    p.fill(*sh::offset(cuff, 3.5f), hex(0x2A2F3D));
    p.fill(*cuff, iconstyle::verticalGradient(*cuff, hex(0x5CC8FF), hex(0x2F8FE8)));
}

void drawGift(Painter& p) {
    // The two loops mirror each other about x = 50, each tilted around its own centre. The knot
    // drawn later covers the gap between their inner ends.
    const ShapePtr bow = sh::unite({sh::rotated(sh::outline(sh::ellipse({34, 20}, {15, 9}), 7), {34, 20}, 22),
                                    sh::rotated(sh::outline(sh::ellipse({66, 20}, {15, 9}), 7), {66, 20}, -22)});
    p.shadow(*bow, hex(0x000000, 0.25f), 5.0f, {0, 3});
    p.fill(*sh::offset(bow, 3.5f), hex(0xA8600A));
    p.fill(*bow, iconstyle::verticalGradient(*bow, hex(0xFFE45C), hex(0xFFB300)));
    const ShapePtr box = sh::rect({{16, 46}, {84, 92}}, 7);
    const ShapePtr lid = sh::rect({{10, 32}, {90, 50}}, 7);
    const ShapePtr whole = sh::unite({box, lid});
    p.shadow(*sh::offset(whole, 4), hex(0x000000, 0.28f), 6.0f, {0, 3.5f});
    p.fill(*sh::offset(whole, 4), hex(0x8E1033));
    p.fill(*box, iconstyle::verticalGradient(*box, hex(0xFF4F79), hex(0xD91A4C)));
    p.fill(*lid, iconstyle::verticalGradient(*lid, hex(0xFF7A98), hex(0xF0325F)));
    // A translucent band directly under the lid's lower edge at y = 50 acts as the shadow the lid
    // casts on the box.
    p.fill(*sh::rect({{16, 50}, {84, 55}}), hex(0x9C0F38, 0.35f));
    // The strip is taller than the gift on purpose; the intersection trims it to the lid's top at
    // 32 and the box's bottom at 92.
    const ShapePtr ribbon = sh::intersect(sh::rect({{43, 20}, {57, 100}}), whole);
    p.fill(*ribbon, iconstyle::verticalGradient(*ribbon, hex(0xFFE45C), hex(0xFFB300)));
    p.fill(*sh::outline(ribbon, 1.4f), hex(0xA8600A, 0.5f));
    const ShapePtr knot = sh::rect({{42, 21}, {58, 36}}, 5);
    p.fill(*sh::offset(knot, 3.0f), hex(0xA8600A));
    p.fill(*knot, iconstyle::verticalGradient(*knot, hex(0xFFEA7A), hex(0xFFB300)));
    iconstyle::gloss(p, lid, {30, 30}, {30, 10}, 0.45f);
}

void drawTrophy(Painter& p) {
    const Tones gold{hex(0xFFE36B), hex(0xF2A100), hex(0xA35C00)};
    // The ellipse would reach up to y = -14, so the rectangle cuts it flat at 12 to form the lip.
    // Its lowest point, 58, is above the rectangle's 60 and stays round.
    const ShapePtr cup = sh::intersect(sh::ellipse({50, 22}, {29, 36}), sh::rect({{10, 12}, {90, 60}}));
    const ShapePtr handles = sh::unite({sh::arc({23, 30}, 10, 90, 180, 6), sh::arc({77, 30}, 10, 270, 180, 6)});
    const ShapePtr stem = sh::polygon({{45, 56}, {55, 56}, {58, 70}, {42, 70}});
    const ShapePtr foot = sh::rect({{30, 68}, {70, 76}}, 3);
    const ShapePtr metal = sh::unite({cup, handles, stem, foot});
    const ShapePtr plinth = sh::rect({{24, 76}, {76, 92}}, 4);
    // The sticker gives metal and plinth one joint shadow and rim. Its gold body is then painted
    // over by the separate fills for the two parts.
    iconstyle::sticker(p, sh::unite({metal, plinth}), gold);
    p.fill(*metal,
           LinearGradient({22, 0}, {78, 0}, ColorRamp{{0.0f, gold.top}, {0.45f, hex(0xFFD23C)}, {1.0f, gold.bottom}}));
    p.fill(*plinth, iconstyle::verticalGradient(*plinth, hex(0x8A5A3C), hex(0x5E3820)));
    p.fill(*sh::rect({{38, 80}, {62, 88}}, 2), hex(0xFFD23C));
    p.fill(*sh::intersect(cup, sh::rect({{0, 12}, {100, 17}})), hex(0xFFF3B0, 0.75f));
    const ShapePtr emblem = sh::offset(sh::star({50, 34}, 11, 5, 5), 1.0f);
    p.fill(*emblem, hex(0xFFFFFF, 0.95f));
    iconstyle::gloss(p, cup, {34, 20}, {10, 20}, 0.5f);
}

void drawShop(Painter& p) {
    // The handle ends at y = 34, below the bag's widened top edge at 32, so the bag has to be
    // painted after it.
    const ShapePtr handle = sh::arc({50, 34}, 15, 180, 180, 6);
    p.fill(*sh::offset(handle, 3.5f), hex(0x8A2B00));
    p.fill(*handle, hex(0xFF8F4A));
    const ShapePtr bag = sh::offset(sh::polygon({{22, 36}, {78, 36}, {82, 86}, {18, 86}}), 4.0f);
    iconstyle::sticker(p, bag, {hex(0xFFA046), hex(0xFF5A1F), hex(0x8A2B00)});
    // The band starts at y = 28, above the bag, so that the bag's own outline forms its upper
    // edge.
    p.fill(*sh::intersect(bag, sh::rect({{0, 28}, {100, 42}})), hex(0xFFFFFF, 0.28f));
    for (float x : {34.0f, 66.0f}) {
        p.fill(*sh::circle({x, 46}, 4.2f), hex(0x8A2B00));
        p.fill(*sh::circle({x, 45.5f}, 2.4f), hex(0x5A1C00));
    }
    const ShapePtr emblem = sh::heart({50, 66}, 22);
    p.fill(*emblem, hex(0xFFFFFF));
    iconstyle::gloss(p, bag, {34, 50}, {12, 30}, 0.3f);
}

}  // namespace

void addItemIcons(SpriteCatalog& catalog) {
    using iconstyle::icon;
    catalog.add(icon("Icon Gem", 128, drawGem));
    catalog.add(icon("Icon Ad", 128, drawAd));
    catalog.add(icon("Icon Heart", 96, drawHeart));
    catalog.add(icon("Icon Star", 96, drawStar));
    catalog.add(icon("Icon Star Empty", 96, drawStarEmpty));
    catalog.add(icon("Icon Lock", 96, drawLock));
    catalog.add(icon("Icon Disk", 128, drawDisk));
    catalog.add(icon("Icon Hand", 160, drawHand));
    catalog.add(icon("Icon Gift", 160, drawGift));
    catalog.add(icon("Icon Trophy", 160, drawTrophy));
    catalog.add(icon("Icon Shop", 128, drawShop));
}

}  // namespace spritegen
