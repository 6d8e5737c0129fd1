#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Resources.h"

namespace tw {

class Texture;

// How a material shades its surface.
//  Lit:      directional light and ambient with soft wrap shading and a rim;
//            "_EmissionColor" (rgb) is added on top.
//  Unlit:    colour times texture.
//  Gradient: a vertical backdrop from "_Color" at the bottom, lightened toward the
//            top by "_TopLighten" (0..1) and shaded at the bottom by "_BottomShade".
//  Outline:  a ring around a sphere, drawn on a square that faces the camera in front of
//            it: the instance's matrix places and sizes the unit sphere (squash too), and
//            the ring covers the sphere's silhouette as the camera sees it, white out to
//            "_LightEdge" radii, then "_Color" out to "_DarkEdge", every edge smoothed
//            over one pixel. Give it a unit square and the transparent queue.
enum class ShaderKind { Lit, Unlit, Gradient, Outline };

// Draw order buckets: the backdrop first (no depth), then solid geometry, then
// see-through surfaces back to front.
namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int Transparent = 3000;
}  // namespace RenderQueue

// The look of a surface. Copyable: the game keeps private copies and changes
// their colours without touching the shared original.
class Material : public Asset {
public:
    Material() = default;
    explicit Material(ShaderKind kind, Color c = Color::White());
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;
    std::unique_ptr<Material> Clone() const { return std::make_unique<Material>(*this); }

    ShaderKind shader = ShaderKind::Lit;
    int renderQueue = RenderQueue::Geometry;
    Color color = Color::White();  // the "_Color" property
    const Texture* mainTexture = nullptr;
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};

    // Named colour properties; "_Color" is `color`. Unknown names read as white.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    bool HasColor(std::string_view property) const;
    // Named numbers; unknown names read as `fallback`.
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetFloat(std::string_view property, float value);

    // Blended after the solid geometry: in the transparent queue, or faded below full alpha.
    bool IsTransparent() const { return renderQueue >= RenderQueue::Transparent || color.a < 0.999f; }
    bool IsBackground() const { return renderQueue < RenderQueue::Geometry; }
    // The shader's extra per-draw values (see ShaderKind).
    Vector4 ShaderParams() const;

private:
    std::vector<std::pair<std::string, Color>> mColors;
    std::vector<std::pair<std::string, float>> mFloats;
};

}  // namespace tw
