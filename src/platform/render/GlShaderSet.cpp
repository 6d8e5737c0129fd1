/*
 * Keeps the GLSL text of the renderer's programs in pieces, joins them into complete sources and
 * builds one program from each. Sources puts the version line and precision first, adds the shared
 * mesh inputs to the mesh vertex stages, and gives each fragment stage one of two Texel functions.
 * Build compiles that list in order into mPrograms, and Program finds an entry by arithmetic on
 * its slot, so the list and the Slot enum must stay in step. Build has to succeed before a program
 * that is looked up can draw.
 */
#include "platform/render/GlShaderSet.h"

namespace tw {
namespace {

// GLSL ES gives floats in fragment stages no default precision, so they would not compile without
// this line; desktop GLSL accepts it and ignores it.
constexpr const char* kCommon = R"(precision highp float;
)";

// How a fragment program reads its texture: a textured draw samples it, a draw
// without one (the white texture) takes white at once, saving a filtered fetch
// per pixel.
constexpr const char* kTextured = R"(uniform sampler2D uTexture;
vec4 Texel(vec2 uv) { return texture(uTexture, uv); }
)";
// Has the same signature as the sampling Texel, so one fragment body serves both kinds. No sampler
// is declared here, so these programs have no uTexture uniform.
constexpr const char* kUntextured = R"(vec4 Texel(vec2 uv) { return vec4(1.0); }
)";

// Vertex inputs of every mesh program: the mesh's own attributes, then the
// instance's model matrix, colour, shader values and texture transform.
constexpr const char* kMeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iParams;
layout(location = 10) in vec4 iUv;
uniform mat4 uViewProjection;
)";

// Serves both the unlit and gradient programs. iUv scales by zw, then shifts by xy: a coordinate
// of 0.5 with scale 0.5 and shift 0.25 gives 0.5. vRawUv skips that transform, so a gradient
// follows the mesh however its texture is tiled.
constexpr const char* kMeshVertex = R"(
out vec2 vUv;
out vec2 vRawUv;
out vec4 vColor;
out vec4 vParams;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vRawUv = aUv;
    vUv = aUv * iUv.zw + iUv.xy;
    vColor = aColor * iColor;
    vParams = iParams;
    gl_Position = uViewProjection * world;
}
)";

// uLighting holds rim strength, rim exponent, specular strength and specular exponent; uFog holds
// a switch, the start and the end distance. Dividing the normal by the squared column lengths
// turns a scale of 2 into 2 / 4 = 0.5, the inverse that normals need, so no axis may have zero
// scale. Wrapped light gives a quarter of the light colour at a right angle and reaches zero only
// facing directly away. Fog from 10 to 30 is 0.5 at distance 20, and the 0.001 floor avoids
// dividing by zero when both distances are equal.
constexpr const char* kLitVertex = R"(
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uRimColor;
uniform vec4 uLighting;
uniform vec4 uFog;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
out vec3 vAdd;
out float vFog;
// Lit per vertex: the meshes are finely curved where the light changes, and
// software rasterisers spend their time per pixel.
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // Inverse transpose of a rotation-and-scale matrix without inverting it.
    vec3 invScale2 = vec3(1.0 / dot(m[0], m[0]), 1.0 / dot(m[1], m[1]), 1.0 / dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal * invScale2));
    vec3 toEye = uCameraPosition - world.xyz;
    vec3 v = normalize(toEye);
    vec3 l = -uLightDirection;
    float ndl = dot(n, l);
    float wrap = ndl * 0.5 + 0.5;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), uLighting.w) * uLighting.z * smoothstep(0.0, 0.2, ndl);
    float rim = pow(1.0 - max(dot(n, v), 0.0), uLighting.y) * uLighting.x;
    vLight = ambient + uLightColor * (wrap * wrap);
    vAdd = uLightColor * specular + uRimColor * rim + iParams.rgb;
    vFog = uFog.x > 0.5 ? clamp((length(toEye) - uFog.y) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0) : 0.0;
    vUv = aUv * iUv.zw + iUv.xy;
    vColor = aColor * iColor;
    gl_Position = uViewProjection * world;
}
)";

// vLight multiplies the texture while vAdd comes on top, so highlights, rim and emission show even
// on a black texel. Fog is mixed in last to cover them too, and alpha is left as it was.
constexpr const char* kLitFragment = R"(
uniform vec3 uFogColor;
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in vec3 vAdd;
in float vFog;
out vec4 fragColor;
void main() {
    vec4 base = Texel(vUv) * vColor;
    fragColor = vec4(mix(base.rgb * vLight + vAdd, uFogColor, vFog), base.a);
}
)";

constexpr const char* kUnlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = Texel(vUv) * vColor;
}
)";

constexpr const char* kGradientFragment = R"(
in vec2 vUv;
in vec2 vRawUv;
in vec4 vColor;
in vec4 vParams;
out vec4 fragColor;
void main() {
    float up = 1.0 - vRawUv.y;
    vec3 top = mix(vColor.rgb, vec3(1.0), vParams.x);
    vec3 bottom = vColor.rgb * (1.0 - vParams.y);
    vec3 color = mix(bottom, top, smoothstep(0.0, 1.0, up));
    fragColor = vec4(color, vColor.a) * Texel(vUv);
}
)";

// A square facing the camera from just in front of a sphere (the instance's matrix places
// and sizes the unit sphere), spanning `vRadii` in the sphere's radii as seen: one radius
// is the edge of its silhouette from the camera's place, however near or off-centre.
constexpr const char* kOutlineVertex = R"(
uniform vec3 uCameraPosition;
out vec2 vRadii;
out vec4 vColor;
out vec4 vParams;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    mat3 m = mat3(model);
    vec3 centre = model[3].xyz;
    vec3 toEye = uCameraPosition - centre;
    float d = max(length(toEye), 1e-4);
    vec3 f = toEye / d;
    vec3 side = abs(f.y) > 0.999 ? vec3(1.0, 0.0, 0.0) : normalize(cross(vec3(0.0, 1.0, 0.0), f));
    vec3 up = cross(f, side);
    // How far the (perhaps squashed) sphere reaches across the view, each way.
    vec2 reach = vec2(length(side * m), length(up * m));
    float r = 0.5 * (reach.x + reach.y);
    float near = clamp(r / d, 0.0, 0.99);
    // The silhouette's radius on the plane touching the sphere's front, per radius.
    float fit = sqrt((1.0 - near) / (1.0 + near));
    vRadii = aPosition.xy * 2.0 * (iParams.y + 0.15);
    vec3 world = centre + f * r + (side * (vRadii.x * reach.x) + up * (vRadii.y * reach.y)) * fit;
    vColor = aColor * iColor;
    vParams = iParams;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The ring: clear inside the silhouette (less a little, to cover its stair-stepped rim),
// white out to vParams.x radii, the colour out to vParams.y; each edge a pixel wide.
constexpr const char* kOutlineFragment = R"(
in vec2 vRadii;
in vec4 vColor;
in vec4 vParams;
out vec4 fragColor;
float Past(float rho, float edge, float pixel) { return clamp((rho - edge) / pixel + 0.5, 0.0, 1.0); }
void main() {
    float rho = length(vRadii);
    float pixel = max(fwidth(rho), 1e-4);
    float covered = Past(rho, 0.985, pixel) * (1.0 - Past(rho, vParams.y, pixel));
    vec3 color = mix(vec3(1.0), vColor.rgb, Past(rho, vParams.x, pixel));
    fragColor = vec4(color, vColor.a * covered);
}
)";

// Corners run from -0.5 to 0.5, as the texture mapping shows, so iPositionSize.w is the full side
// of the square. Spanning it with the camera's right and up vectors turns it to the viewer. v is
// flipped: the upper corners read v = 0.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 p = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPositionSize.w;
    vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
    vColor = iColor;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(
uniform vec4 uTint;
uniform float uRound;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = Texel(vUv) * vColor * uTint;
    float edge = smoothstep(0.5, 0.38, length(vUv - vec2(0.5)));
    c.a *= mix(1.0, edge, uRound);
    fragColor = c;
}
)";

// Positions are in pixels from the bottom-left, in the units of uScreenSize: x = 200 on a width of
// 800 becomes -0.5 in clip space. LetterboxBars draws with this layout too, passing the window's
// size.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Only the texel turns gray; the vertex colour is applied afterwards and keeps its hue. The
// weights add up to 1, so white stays white and uGrayscale changes nothing in an untextured draw.
constexpr const char* kUiFragment = R"(
uniform float uGrayscale;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = Texel(vUv);
    float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(luma), uGrayscale);
    fragColor = c * vColor;
}
)";

}  // namespace

// The version directive must come before the rest of the program text and end its own line, hence
// the newline and its place at the front of `head`.
std::string GlShaderSet::VersionHeader(GlApi api) {
    return api == GlApi::Es3 ? "#version 300 es\n" : "#version 330 core\n";
}

// Yields twelve entries, six textured and then the same six untextured. A new program needs its
// `add` call at the same position as its value in Slot, or lookups return the wrong program.
std::vector<GlShaderSource> GlShaderSet::Sources(GlApi api) {
    const std::string head = VersionHeader(api) + kCommon;
    const std::string litVertex = std::string(kMeshInputs) + kLitVertex;
    const std::string meshVertex = std::string(kMeshInputs) + kMeshVertex;
    std::vector<GlShaderSource> sources;
    for (const bool textured : {true, false}) {
        const std::string fragmentHead = head + (textured ? kTextured : kUntextured);
        auto add = [&](const std::string& name, const std::string& vertex, const char* fragment) {
            // The two passes differ in name and fragment head only; the vertex text is the same in
            // both.
            sources.push_back({textured ? name : name + "-untextured", head + vertex, fragmentHead + fragment});
        };
        add("lit", litVertex, kLitFragment);
        add("unlit", meshVertex, kUnlitFragment);
        add("gradient", meshVertex, kGradientFragment);
        add("outline", std::string(kMeshInputs) + kOutlineVertex, kOutlineFragment);
        add("particle", kParticleVertex, kParticleFragment);
        add("interface", kUiVertex, kUiFragment);
    }
    return sources;
}

// Stops at the first program that fails, leaving the later ones unbuilt. Indexing `sources` by
// program number relies on Sources returning at least as many entries as mPrograms holds.
bool GlShaderSet::Build(GlApi api, std::string& error) {
    const std::vector<GlShaderSource> sources = Sources(api);
    for (std::size_t i = 0; i < mPrograms.size(); ++i) {
        if (!mPrograms[i].Build(sources[i].vertex, sources[i].fragment, error)) {
            // Names the program before the message, as in "outline-untextured" followed by the
            // compiler's text.
            error = sources[i].name + " " + error;
            return false;
        }
    }
    return true;
}

// The untextured half starts kSlotCount entries later: kOutline is 3 when textured and 3 + 6 = 9
// when not.
const GlProgram& GlShaderSet::Program(Slot slot, bool textured) const {
    return mPrograms[static_cast<std::size_t>(slot) + (textured ? 0 : kSlotCount)];
}

const GlProgram& GlShaderSet::ForMesh(ShaderKind kind, bool textured) const {
    switch (kind) {
    case ShaderKind::Lit: return Program(kLit, textured);
    case ShaderKind::Unlit: return Program(kUnlit, textured);
    case ShaderKind::Gradient: return Program(kGradient, textured);
    case ShaderKind::Outline: return Program(kOutline, textured);
    }
    // Reached only by a value outside the four kinds. With no default case in the switch, a
    // compiler can still warn when a new ShaderKind is not handled.
    return Program(kLit, textured);
}

}  // namespace tw
