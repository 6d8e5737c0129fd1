#include "BallShader.h"

namespace spritegen {
namespace {

const Vec3 kLight = normalize({-0.55f, -0.8f, 0.9f});
// Halfway between the light and the viewer, who looks along z. It is built from kLight and must
// stay below it, as these are initialised in order.
const Vec3 kHalfway = normalize(kLight + Vec3{0.0f, 0.0f, 1.0f});
const Vec3 kRimColour{0.65f, 0.8f, 1.0f};

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }
Vec3 times(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// What a mirror-like ball shows at each point of its face, by surface normal: bright sky on top,
// a dark horizon band below the middle that bends up with the ball's outline, the lit floor at
// the bottom rim.
Vec3 mirrorImage(Vec3 normal) {
    static const ColorRamp ramp{{0.00f, Color::hex(0xEEF4FC)},  {0.30f, Color::hex(0xC4D8F0)},
                                {0.515f, Color::hex(0x8EA8CA)}, {0.545f, Color::hex(0x232736)},
                                {0.62f, Color::hex(0x5E6678)},  {0.80f, Color::hex(0xB0B7C4)},
                                {1.00f, Color::hex(0xEEF1F5)}};
    // The squared x term bends the horizon: the dark band at 0.545 sits at y = 0.09 in the middle
    // but at about y = -0.13 where x is 0.8.
    return rgb(ramp.sample(0.5f + 0.5f * (normal.y + 0.35f * normal.x * normal.x)));
}

// A soft-edged square light panel up and to the left, as seen in the reflected direction (0..1).
float lightPanel(Vec3 direction) {
    static const Vec3 centre = normalize({-0.55f, -0.75f, 0.55f});
    static const Vec3 across = normalize(cross({0.0f, -1.0f, 0.0f}, centre));
    static const Vec3 up = cross(centre, across);
    const float facing = dot(direction, centre);
    // Directions facing away would mirror the panel behind the ball, and zero would break the
    // divisions below.
    if (facing <= 0.0f) return 0.0f;
    const Vec2 q{std::abs(dot(direction, across) / facing) - 0.34f, std::abs(dot(direction, up) / facing) - 0.26f};
    // Signed distance to a rectangle on the plane one unit along the panel's centre direction,
    // negative inside. Looking straight at the centre gives -0.26, well within the soft edge, so
    // the result is 1.
    const float d = length(Vec2{std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f);
    return 1.0f - smoothstep(-0.06f, 0.06f, d);
}

// What a metal ball of colour `albedo` reflects at `normal`. Metal tints its reflection twice over
// in the darks, so gold stays warm instead of going olive.
Vec3 tintedMirror(Vec3 albedo, Vec3 normal) {
    const Vec3 image = mirrorImage(normal);
    const float brightness = dot(image, Vec3{0.3f, 0.55f, 0.15f});
    return times(image, albedo + (times(albedo, albedo) - albedo) * (1.0f - brightness));
}

// The colour a glass ball shows through its shell.
Vec3 glassInside(Vec3 albedo) { return albedo + (Vec3{1.0f, 1.0f, 1.0f} - albedo) * 0.35f; }

}  // namespace

BallPose::BallPose(float tiltDegrees, float turnDegrees, float rollDegrees) {
    const float ct = std::cos(radians(tiltDegrees)), st = std::sin(radians(tiltDegrees));
    const float cu = std::cos(radians(turnDegrees)), su = std::sin(radians(turnDegrees));
    const float cr = std::cos(radians(rollDegrees)), sr = std::sin(radians(rollDegrees));
    // Rows of Rz(roll) * Ry(turn) * Rx(tilt), applied to view directions.
    const Vec3 rx[3] = {{1, 0, 0}, {0, ct, -st}, {0, st, ct}};
    const Vec3 ry[3] = {{cu, 0, su}, {0, 1, 0}, {-su, 0, cu}};
    const Vec3 rz[3] = {{cr, -sr, 0}, {sr, cr, 0}, {0, 0, 1}};
    Vec3 yx[3];
    // Each entry is a row of one matrix times a column of the other, giving turn times tilt; the
    // next loop puts roll in front. The order matters, as rotations do not commute.
    for (int i = 0; i < 3; ++i)
        yx[i] = {dot(ry[i], {rx[0].x, rx[1].x, rx[2].x}), dot(ry[i], {rx[0].y, rx[1].y, rx[2].y}),
                 dot(ry[i], {rx[0].z, rx[1].z, rx[2].z})};
    for (int i = 0; i < 3; ++i)
        rows_[i] = {dot(rz[i], {yx[0].x, yx[1].x, yx[2].x}), dot(rz[i], {yx[0].y, yx[1].y, yx[2].y}),
                    dot(rz[i], {yx[0].z, yx[1].z, yx[2].z})};
}

// A tilt of 90 degrees maps the view direction {0, 0, 1} to {0, -1, 0}, so a positive tilt brings
// the top of the ball towards the viewer.
Vec3 BallPose::toBall(Vec3 view) const { return {dot(rows_[0], view), dot(rows_[1], view), dot(rows_[2], view)}; }

Color BallShader::at(Vec2 p) const {
    const float r2 = dot(p, p);
    if (r2 > 0.998f) p = p * std::sqrt(0.998f / r2);
    const Vec3 n{p.x, p.y, std::sqrt(std::max(0.0f, 1.0f - dot(p, p)))};
    const Surface s = pattern_(pose_.toBall(n));
    const Vec3 albedo = rgb(s.albedo);
    const Vec3 white{1.0f, 1.0f, 1.0f};
    const Vec3 reflected = n * (2.0f * n.z) - Vec3{0.0f, 0.0f, 1.0f};

    const float wrap = clamp01((dot(n, kLight) + 0.3f) / 1.3f);
    const float sky = 0.5f - 0.5f * n.y;
    const float fresnel = std::pow(1.0f - n.z, 3.0f);
    const float sharp = std::pow(std::max(dot(n, kHalfway), 0.0f), 120.0f);
    const float broad = std::pow(std::max(dot(n, kHalfway), 0.0f), 9.0f);
    const float panel = lightPanel(reflected);

    const Vec3 diffuse = albedo * (0.30f + 0.16f * sky + 0.72f * wrap);
    const Vec3 mirrored = tintedMirror(albedo, n) * (0.75f + 0.35f * wrap);
    Vec3 colour = diffuse + (mirrored - diffuse) * s.metal;
    colour = colour * (1.0f - 0.25f * fresnel) + kRimColour * (0.28f * fresnel * (0.4f + 0.6f * clamp01(0.3f + n.y)));
    const float shine = s.gloss * (0.9f * sharp + 0.14f * broad) + panel * (0.25f + 0.75f * std::max(s.metal, s.glass));
    colour = colour + white * shine + rgb(s.glow) * s.glow.a;

    float opacity = s.albedo.a;
    if (s.glass > 0.0f) {
        const float shell = 0.16f + 0.8f * std::pow(1.0f - n.z, 1.8f);
        const float caustic = 0.7f * std::pow(clamp01(dot(n, normalize({0.45f, 0.7f, 0.55f}))), 5.0f);
        colour = glassInside(albedo) * (1.0f - fresnel) + albedo * (0.8f * fresnel) + white * (shine + caustic);
        opacity = opacity * (1.0f - s.glass) + std::clamp(shell + caustic + shine, 0.0f, 1.0f) * s.glass;
    }
    return {clamp01(colour.x), clamp01(colour.y), clamp01(colour.z), clamp01(opacity)};
}

Color BallShader::skin(Vec3 n) const {
    const Surface s = pattern_(pose_.toBall(n));
    const Vec3 albedo = rgb(s.albedo);
    Vec3 colour = albedo + (tintedMirror(albedo, n) - albedo) * s.metal;
    colour = colour + (glassInside(albedo) - colour) * s.glass;
    colour = colour + (rgb(s.glow) - colour) * s.glow.a;
    return {clamp01(colour.x), clamp01(colour.y), clamp01(colour.z), 1.0f};
}

}  // namespace spritegen
