/*
 * Stores a material's named colours and floats in small lists searched from the front, and packs
 * the ones its shader needs into a single vector. The main colour lives in the `color` field
 * instead of the list, and the accessors redirect its name there. ShaderParams has to agree with
 * how the GLSL programs read iParams.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace tw {
namespace {
constexpr std::string_view kMainColor = "_Color";
constexpr float kDefaultTopLighten = 0.35f;
constexpr float kDefaultBottomShade = 0.15f;
// Outline edges are in radii of the sphere, where 1 is the silhouette: white reaches 1.07 and the
// colour goes on to 1.15.
constexpr float kDefaultLightEdge = 1.07f;
constexpr float kDefaultDarkEdge = 1.15f;

// Being a template, it gives a const iterator to the getters and a mutable one to the setters.
template <class T>
auto FindProperty(T& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}
}  // namespace

Material::Material(ShaderKind kind, Color c) : shader(kind), color(c) {}

// An unset property reads as white; HasColor tells that apart from a stored white.
Color Material::GetColor(std::string_view property) const {
    if (property == kMainColor) return color;
    auto it = FindProperty(mColors, property);
    return it == mColors.end() ? Color::White() : it->second;
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (property == kMainColor) {
        color = value;
        return;
    }
    auto it = FindProperty(mColors, property);
    if (it == mColors.end())
        mColors.emplace_back(std::string(property), value);
    else
        it->second = value;
}

bool Material::HasColor(std::string_view property) const {
    return property == kMainColor || FindProperty(mColors, property) != mColors.end();
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = FindProperty(mFloats, property);
    return it == mFloats.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = FindProperty(mFloats, property);
    if (it == mFloats.end())
        mFloats.emplace_back(std::string(property), value);
    else
        it->second = value;
}

Vector4 Material::ShaderParams() const {
    switch (shader) {
    case ShaderKind::Lit: {
        // Checked first because the white that GetColor returns for an unset property would make
        // the material glow at full strength.
        if (!HasColor("_EmissionColor")) return Vector4(0);
        const Color e = GetColor("_EmissionColor");
        return {e.r, e.g, e.b, 0};
    }
    case ShaderKind::Gradient:
        return {GetFloat("_TopLighten", kDefaultTopLighten), GetFloat("_BottomShade", kDefaultBottomShade), 0, 0};
    case ShaderKind::Outline:
        return {GetFloat("_LightEdge", kDefaultLightEdge), GetFloat("_DarkEdge", kDefaultDarkEdge), 0, 0};
    case ShaderKind::Unlit: break;
    }
    return Vector4(0);
}

}  // namespace tw
