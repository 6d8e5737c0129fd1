/*
 * Paints the game's balls, both as sprites and as flat skins to wrap around a sphere. Each design
 * pairs a pattern, a function from a point on the unit ball to a Surface, with a pose, a size and
 * optional layers behind and in front. One list of designs feeds both outputs: addBallArt
 * registers painters that draw the shaded ball with its shadow and layers, while ballSkins samples
 * the same pattern and pose through BallShader::skin, without layers. Points have +z towards the
 * viewer and y pointing down, so the top of a ball has negative y.
 */
#include "BallArt.h"

#include <array>
#include <cmath>
#include <limits>

#include "BallShader.h"
#include "Noise.h"
#include "Shapes.h"

namespace spritegen {
namespace {

namespace sh = shapes;

constexpr int kSpriteSize = 200;
constexpr float kPi = std::numbers::pi_v<float>;

Color hex(std::uint32_t rgb, float alpha = 1.0f) { return Color::hex(rgb, alpha); }

// Angle above the equator, -pi/2 .. pi/2.
float latitude(Vec3 q) { return std::asin(std::clamp(-q.y, -1.0f, 1.0f)); }
// Angle around the vertical axis, 0 facing the viewer, -pi .. pi.
float longitude(Vec3 q) { return std::atan2(q.x, q.z); }
// Wraps negative values upwards as well: -0.25 gives 0.75, so patterns repeat evenly on both sides
// of zero.
float fract(float v) { return v - std::floor(v); }
// Index of the band that holds `v` when 0..1 is cut into `count` equal parts: 0.5 of 7 gives
// floor(3.5) = 3. The clamp puts v = 1 into the last band instead of one past it.
int band(float v, int count) {
    return std::clamp(static_cast<int>(std::floor(v * static_cast<float>(count))), 0, count - 1);
}

// A flat picture pressed onto the front (+z) of the ball; its 100-unit frame spans `span` ball
// radii and is centred on the ball.
class Decal {
public:
    // With a span of 1.6 one ball radius is 100 / 1.6 = 62.5 units, so x = 0.8 lands on 50 + 50 =
    // 100, the frame's edge.
    Decal(ShapePtr shape, float span) : shape_(std::move(shape)), unitsPerRadius_(100.0f / span) {}
    // Signed distance to the picture in its own units, or a large distance on the far side.
    float distance(Vec3 q) const {
        // The projection drops z, so without this test the picture would appear on the back of the
        // ball too.
        if (q.z <= 0.0f) return std::numeric_limits<float>::max();
        return shape_->distance(Vec2{q.x, q.y} * unitsPerRadius_ + Vec2{50.0f, 50.0f});
    }

private:
    ShapePtr shape_;
    float unitsPerRadius_;
};

Surface plain(Color c, float gloss = 1.0f) { return {c, gloss}; }

SurfacePattern solid(Color c) {
    return [c](Vec3) { return plain(c); };
}

// Band 0 is at the bottom pole, and the colours repeat when there are fewer than bands: two
// colours over 7 bands give the first colour at both poles (bands 0 and 6).
SurfacePattern latitudeBands(std::vector<Color> colours, int count) {
    return [colours = std::move(colours), count](Vec3 q) {
        return plain(colours[static_cast<std::size_t>(band(latitude(q) / kPi + 0.5f, count)) % colours.size()]);
    };
}

SurfacePattern twoTone(Color top, Color bottom, Color seam) {
    return [=](Vec3 q) { return plain(std::abs(q.y) < 0.09f ? seam : (q.y < 0.0f ? top : bottom)); };
}

SurfacePattern polka(Color base, Color spot) {
    constexpr int kDots = 22;
    std::vector<Vec3> centres;
    // The golden angle, about 137.5 degrees. Turning by it at each equal step in height spreads
    // the dots evenly over the sphere without lining them up in columns.
    const float golden = kPi * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < kDots; ++i) {
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kDots;
        const float r = std::sqrt(1.0f - y * y);
        centres.push_back(
            {r * std::cos(golden * static_cast<float>(i)), y, r * std::sin(golden * static_cast<float>(i))});
    }
    return [=](Vec3 q) {
        float best = -1.0f;
        for (Vec3 c : centres) best = std::max(best, dot(q, c));
        // The dot product of unit vectors is the cosine of the angle between them, so a larger
        // value is nearer: a spot covers everything within 0.27 radians (about 15 degrees) of its
        // centre.
        return plain(best > std::cos(0.27f) ? spot : base);
    };
}

SurfacePattern frontStar(Color base, Color star, Color border) {
    const Decal decal(sh::offset(sh::star({50, 53}, 34, 15, 5), 3.0f), 1.6f);
    return [=](Vec3 q) {
        // The distance is in the decal's units: the border is 5 units wide, which is 5 / 62.5 =
        // 0.08 ball radii at this span.
        const float d = decal.distance(q);
        return plain(d < 0.0f ? star : (d < 5.0f ? border : base));
    };
}

// `arms` is a whole number so that the stripes meet at the back: longitude jumps by a full turn
// there, `t` jumps by `arms`, and fract does not notice.
SurfacePattern swirl(Color a, Color b, int arms) {
    return [=](Vec3 q) {
        const float t = longitude(q) / (2.0f * kPi) * static_cast<float>(arms) + latitude(q) * 1.3f;
        return plain(fract(t) < 0.5f ? a : b);
    };
}

SurfacePattern eightBall() {
    const ShapePtr eight =
        sh::unite({sh::outline(sh::circle({50, 41.5f}, 6.5f), 4.6f), sh::outline(sh::circle({50, 57}, 8.5f), 4.6f)});
    const Decal label(sh::circle({50, 50}, 26), 1.6f);
    const Decal digit(eight, 1.6f);
    return [=](Vec3 q) {
        // Outside the label the ball is dark, so the digit is tested only within the light disc.
        if (label.distance(q) >= 0.0f) return plain(hex(0x16161E));
        return plain(digit.distance(q) < 0.0f ? hex(0x16161E) : hex(0xFBFBF7));
    };
}

SurfacePattern planetBands() {
    const ColorRamp ramp{{0.00f, hex(0xC4562A)}, {0.18f, hex(0xF5913F)}, {0.30f, hex(0xFFE0B0)},
                         {0.42f, hex(0xEE7A3A)}, {0.52f, hex(0xFFC37A)}, {0.62f, hex(0xD9612E)},
                         {0.76f, hex(0xFFD9A8)}, {1.00f, hex(0xE88C4A)}};
    return [=](Vec3 q) {
        // Longitude enters the sine times a whole number, which keeps the wave continuous where
        // longitude jumps from pi to -pi at the back.
        const float wobble = 0.035f * std::sin(longitude(q) * 2.0f + latitude(q) * 9.0f) +
                             0.05f * (noise::fractal(q * 2.5f, 3, 81) - 0.5f);
        // The wobble can push a point near a pole past either end of the ramp, so it is clamped.
        return plain(ramp.sample(clamp01(latitude(q) / kPi + 0.5f + wobble)), 0.6f);
    };
}

SurfacePattern beachBall() {
    const std::array<Color, 6> gores{hex(0xFF3B3B), hex(0xFFFFFF), hex(0x2F86FF),
                                     hex(0xFFD21F), hex(0xFFFFFF), hex(0x2FC95A)};
    return [=](Vec3 q) {
        const float lat = latitude(q);
        // The cap covers the top pole only: white from 1.3 radians of latitude, red from 1.46. It
        // must come before the gores, which would otherwise run to a point there.
        if (lat > 1.3f) return plain(lat > 1.46f ? hex(0xFF3B3B) : hex(0xFFFFFF));
        // Longitude 0 maps to 0.5 and so to index 3: the yellow gore starts at the middle of the
        // front and runs to the right.
        return plain(gores[static_cast<std::size_t>(band(longitude(q) / (2.0f * kPi) + 0.5f, 6))]);
    };
}

SurfacePattern smiley() {
    const Color skin = hex(0xFFD21F), feature = hex(0x5A3000);
    const Decal eyes(sh::unite({sh::ellipse({36, 38}, {6.5f, 9.5f}), sh::ellipse({64, 38}, {6.5f, 9.5f})}), 1.7f);
    const Decal sparkles(sh::unite({sh::circle({38, 34}, 2.4f), sh::circle({66, 34}, 2.4f)}), 1.7f);
    const Decal mouth(sh::arc({50, 50}, 23, 28, 124, 7), 1.7f);
    const Decal cheeks(sh::unite({sh::circle({25, 60}, 1), sh::circle({75, 60}, 1)}), 1.7f);
    return [=](Vec3 q) {
        // The sparkles lie inside the eyes, so they have to be tested first or the eye colour
        // would cover them.
        if (sparkles.distance(q) < 0.0f) return plain(hex(0xFFFFFF));
        if (eyes.distance(q) < 0.0f || mouth.distance(q) < 0.0f) return plain(feature);
        // The cheeks are tiny discs; the blush is full on them and fades out over the 9 units
        // around. On the far side the decal's huge distance gives none.
        const float blush = 1.0f - smoothstep(0.0f, 9.0f, cheeks.distance(q));
        return plain(skin.mixed(hex(0xFF7A7A), 0.55f * blush));
    };
}

SurfacePattern metal(Color tint) {
    // Surface is filled by position: colour, gloss, then the member metal sets, the one glass
    // sets, and a glow colour. Reordering its members would silently change the patterns that use
    // this form.
    return [=](Vec3) { return Surface{tint, 1.2f, 1.0f}; };
}

SurfacePattern glass(Color tint) {
    return [=](Vec3) { return Surface{tint, 1.3f, 0.0f, 1.0f}; };
}

SurfacePattern neonGrid() {
    auto lineGlow = [](float angle, float spacing) {
        // The angle to the nearest grid line, at any multiple of `spacing`. The glow is 1 on the
        // line and falls to about 0.37 at 0.05 radians from it.
        const float d = std::abs(angle / spacing - std::round(angle / spacing)) * spacing;
        return std::exp(-(d * d) / 0.0025f);
    };
    return [=](Vec3 q) {
        const float lat = lineGlow(latitude(q), kPi / 6.0f);
        // The lines of longitude crowd together towards the poles, so they fade out between 1.2
        // and 1.45 radians of latitude.
        const float lon = lineGlow(longitude(q), kPi / 4.0f) * (1.0f - smoothstep(1.2f, 1.45f, std::abs(latitude(q))));
        const Color cyan = hex(0x3DF5FF), magenta = hex(0xFF3FD8);
        Color glow = lat >= lon ? cyan : magenta;
        // The alpha carries the glow's strength; the stronger of the two lines also chose the
        // colour.
        glow.a = std::max(lat, lon);
        return Surface{hex(0x1C1242), 0.8f, 0.0f, 0.0f, glow};
    };
}

// A ball of 12 pentagons and 20 hexagons: the pentagon centres are the corners of an icosahedron,
// the hexagon centres those of the matching dodecahedron. Each point takes the colour of its
// nearest centre.
SurfacePattern soccer() {
    const float phi = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vec3> pentagons, hexagons;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-phi, phi}) {
            pentagons.push_back(normalize({0, a, b}));
            pentagons.push_back(normalize({a, b, 0}));
            pentagons.push_back(normalize({b, 0, a}));
        }
    for (float a : {-1.0f, 1.0f})
        for (float b : {-1.0f, 1.0f}) {
            for (float c : {-1.0f, 1.0f}) hexagons.push_back(normalize({a, b, c}));
            hexagons.push_back(normalize({0, a * phi, b / phi}));
            hexagons.push_back(normalize({a / phi, 0, b * phi}));
            hexagons.push_back(normalize({a * phi, b / phi, 0}));
        }
    return [=](Vec3 q) {
        // Below any dot product of unit vectors (-1 at least), so the first centres always replace
        // these.
        float first = -2.0f, second = -2.0f;
        bool black = false;
        auto consider = [&](const std::vector<Vec3>& set, bool isBlack) {
            for (Vec3 c : set) {
                const float d = dot(q, c);
                if (d > first) {
                    second = first;
                    first = d;
                    black = isBlack;
                } else if (d > second) {
                    second = d;
                }
            }
        };
        consider(pentagons, true);
        consider(hexagons, false);
        // A seam runs where the two nearest centres are almost equally far: angles of 0.40 and
        // 0.42 differ by 0.02, under 0.035. The min keeps rounding just above 1 from making acos
        // return NaN.
        if (std::acos(std::min(second, 1.0f)) - std::acos(std::min(first, 1.0f)) < 0.035f) return plain(hex(0x8A91A2));
        return plain(black ? hex(0x232838) : hex(0xF8FAFD));
    };
}

SurfacePattern basketball() {
    return [](Vec3 q) {
        // The lines are cuts by planes: one level, one upright through the middle, and a circle
        // each on the front and the back at |z| = 0.74.
        const float line = std::min({std::abs(q.y), std::abs(q.x), std::abs(std::abs(q.z) - 0.74f)});
        if (line < 0.032f) return plain(hex(0x2A1407), 0.6f);
        const float pebble = noise::value(q * 40.0f, 15);
        return plain(hex(0xFF7A1F).shaded(-0.12f * pebble), 0.6f);
    };
}

SurfacePattern galaxy() {
    return [](Vec3 q) {
        const float cloud = noise::fractal(q * 2.2f + Vec3{3, 1, 7}, 4, 31);
        const float nebula = smoothstep(0.52f, 0.72f, noise::fractal(q * 3.0f, 4, 47));
        Color c = hex(0x120A3A).mixed(hex(0x5B1FB0), smoothstep(0.3f, 0.75f, cloud));
        c = c.mixed(hex(0xFF4FD8), 0.75f * nebula);
        const noise::CellDistances stars = noise::cells(q * 9.0f, 63);
        Color glow = hex(0xFFFFFF, 0.0f);
        // Each cell's point becomes a star: full glow within 0.03 of it, none from 0.09 on.
        glow.a = 1.0f - smoothstep(0.03f, 0.09f, stars.nearest);
        return Surface{c, 0.8f, 0.0f, 0.0f, glow};
    };
}

SurfacePattern lava() {
    return [](Vec3 q) {
        const noise::CellDistances d = noise::cells(q * 2.6f, 5);
        // Zero where the two nearest cell points are equally far, which is along the cell borders,
        // so the cracks form a connected net around patches of rock.
        const float edge = d.second - d.nearest;
        const float core = 1.0f - smoothstep(0.015f, 0.06f, edge);
        const float halo = 1.0f - smoothstep(0.02f, 0.22f, edge);
        const Color rock = hex(0x2E1E22).shaded(0.18f * noise::fractal(q * 6.0f, 3, 9) - 0.05f);
        Color glow = hex(0xFF3F0A).mixed(hex(0xFFE27A), core);
        // The halo is squared to fade faster away from the crack; the max keeps the thin core at
        // full strength.
        glow.a = std::max(0.8f * halo * halo, core);
        return Surface{rock, 0.5f, 0.0f, 0.0f, glow};
    };
}

SurfacePattern checker(Color a, Color b) {
    return [=](Vec3 q) {
        // An even number of columns is needed: column 9 meets column 0 at the back, and only with
        // an even count do their colours differ.
        const int lon = band(longitude(q) / (2.0f * kPi) + 0.5f, 10);
        const int lat = band(latitude(q) / kPi + 0.5f, 6);
        return plain((lon + lat) % 2 == 0 ? a : b);
    };
}

// Two bands around a planet, as seen tilted in the picture, in ball radii.
ShapePtr planetRing() {
    // Each band is an ellipse with a smaller one cut out. The gap between 1.36 and 1.42 radii
    // across separates the two.
    const ShapePtr outer = sh::subtract(sh::ellipse({0, 0}, {1.7f, 0.56f}), sh::ellipse({0, 0}, {1.42f, 0.42f}));
    const ShapePtr inner = sh::subtract(sh::ellipse({0, 0}, {1.36f, 0.39f}), sh::ellipse({0, 0}, {1.16f, 0.3f}));
    return sh::unite({outer, inner});
}

// Used by the planet's pose as well, so that its bands and its ring lean together.
constexpr float kRingDegrees = -16.0f;

// The ring is cut along its own long axis before it is turned. The upper half goes behind the ball
// and the lower half over it, which makes the ring seem to circle the planet.
void drawRingHalf(Painter& p, bool front) {
    const ShapePtr half = sh::rect({{-3, front ? 0.0f : -3.0f}, {3, front ? 3.0f : 0.0f}});
    const ShapePtr ring = sh::intersect(planetRing(), half);
    p.save();
    p.rotate(kRingDegrees);
    p.fill(*ring, LinearGradient({-1.7f, -0.4f}, {1.7f, 0.4f}, ColorRamp{hex(0xFFDDA6), hex(0xF5A85E), hex(0xD0753C)}));
    p.restore();
}

using Layer = std::function<void(Painter&)>;

struct BallDesign {
    BallDesign(SurfacePattern surface, BallPose ballPose, float pixels = 80.0f, Layer back = {}, Layer front = {})
        : pattern(std::move(surface)),
          pose(ballPose),
          radius(pixels),
          behind(std::move(back)),
          inFront(std::move(front)) {}

    SurfacePattern pattern;
    BallPose pose;
    // Leaves room for what surrounds the ball: the planet's ring reaches 1.7 x 58 = 98.6 pixels
    // from the centre, just inside the 100 of half a sprite.
    float radius;  // pixels
    // May be empty, as may the front layer; drawBall then skips it.
    Layer behind;  // drawn before the ball, in ball radii
    Layer inFront;
};

// The order is the identity of the balls: entry 0 is "Ball 1" and the first skin. A design
// inserted in the middle renumbers all that follow in both outputs.
std::vector<BallDesign> designs() {
    const auto neonGlow = [](Painter& p) { p.shadow(*sh::circle({0, 0}, 1.0f), hex(0x3DF5FF, 0.7f), 0.26f); };
    return {
        {solid(hex(0xFF3347)), {}},
        {latitudeBands({hex(0x2B7BFF), hex(0xF5F8FF)}, 7), {28, 0, -22}},
        {twoTone(hex(0xFFC21A), hex(0x7B3CFF), hex(0xFFFFFF)), {26, 0, 18}},
        {polka(hex(0xFF4FA0), hex(0xFFFFFF)), {12, 10, 0}},
        {frontStar(hex(0x2196FF), hex(0xFFD54A), hex(0xFFFFFF)), {-8, 14, 0}},
        {swirl(hex(0xFF2E4D), hex(0xFFFFFF), 6), {50, 0, 0}},
        {eightBall(), {-14, -22, 0}},
        {planetBands(),
         {19, 0, kRingDegrees},
         58.0f,
         [](Painter& p) { drawRingHalf(p, false); },
         [](Painter& p) { drawRingHalf(p, true); }},
        {beachBall(), {42, 20, 0}},
        {smiley(), {-6, -10, 0}},
        {metal(hex(0xEEF2F8)), {}},
        {glass(hex(0x7FDBFF)), {}},
        {neonGrid(), {22, 20, -10}, 72.0f, neonGlow},
        {soccer(), {14, 18, 8}},
        {basketball(), {22, 38, 12}},
        {galaxy(), {}},
        {lava(), {}},
        {latitudeBands(
             {hex(0xFF3B3B), hex(0xFF8A1F), hex(0xFFD21F), hex(0x3DD65A), hex(0x22C3FF), hex(0x3B6BFF), hex(0x9B4DFF)},
             7),
         {24, 0, -24}},
        {checker(hex(0x6BD630), hex(0xFFFFFF)), {30, 20, 0}},
        {metal(hex(0xFFBE36)), {}},
    };
}

void drawBall(Painter& p, const BallDesign& design) {
    const float half = static_cast<float>(kSpriteSize) * 0.5f;
    p.translate({half, half});
    // From here on one unit is one ball radius, which is what the shadow, the shader's circle and
    // the layers are measured in.
    p.scale(design.radius);
    const ShapePtr ball = sh::circle({0, 0}, 1.0f);
    p.shadow(*ball, hex(0x000000, 0.3f), 0.12f, {0.0f, 0.06f});
    if (design.behind) design.behind(p);
    p.fill(*ball, BallShader(design.pattern, design.pose), 4);
    if (design.inFront) design.inFront(p);
}

// Unrolls the ball into a picture, four bytes per pixel: rows run from the top pole to the bottom
// one, columns once around, starting at the side that faces the viewer.
Rgba8Image skinOf(const BallDesign& design, int width, int height) {
    const BallShader shader(design.pattern, design.pose);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int row = 0; row < height; ++row) {
        // Samples row centres, so no row falls exactly on a pole: with a height of 2, row 0 lies
        // at pi/4 and has y = -0.71.
        const float polar = kPi * (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
        for (int column = 0; column < width; ++column) {
            const float around = 2.0f * kPi * (static_cast<float>(column) + 0.5f) / static_cast<float>(width);
            // Up is -y in the picture's frame.
            const Vec3 view{std::sin(around) * std::sin(polar), -std::cos(polar), std::cos(around) * std::sin(polar)};
            const Color c = shader.skin(view);
            for (float channel : {c.r, c.g, c.b, c.a})
                bytes.push_back(static_cast<std::uint8_t>(std::lround(clamp01(channel) * 255.0f)));
        }
    }
    return {width, height, std::move(bytes)};
}

}  // namespace

std::vector<Rgba8Image> ballSkins(int width, int height) {
    std::vector<Rgba8Image> skins;
    for (const BallDesign& design : designs()) skins.push_back(skinOf(design, width, height));
    return skins;
}

void addBallArt(SpriteCatalog& catalog) {
    int id = 1;
    for (BallDesign& design : designs()) {
        // The painter takes over the design because the list is gone once the loop ends, while the
        // catalog may still hold the painter.
        catalog.add({"Ball " + std::to_string(id++), kSpriteSize, kSpriteSize, 0,
                     [design = std::move(design)](Painter& p) { drawBall(p, design); }});
    }
}

}  // namespace spritegen
