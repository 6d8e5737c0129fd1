#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/MathTypes.h"

namespace tw {

// The uniforms any of the renderer's programs may declare; a program that does
// not use one simply ignores writes to it.
enum class GlUniform {
    ViewProjection,
    CameraPosition,
    CameraRight,
    CameraUp,
    LightDirection,
    LightColor,
    AmbientSky,
    AmbientGround,
    RimColor,
    Lighting,  // rim strength, rim power, specular strength, shininess
    FogColor,
    Fog,  // enabled, start, end
    Texture,
    Tint,
    Round,
    ScreenSize,
    Count
};

// One linked GLSL program with its uniform locations looked up once.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; false with the compiler's message in `error`.
    bool Build(const std::string& vertex, const std::string& fragment, std::string& error);
    void Use() const;
    void Set(GlUniform u, int v) const;
    void Set(GlUniform u, float v) const;
    void Set(GlUniform u, const Vector2& v) const;
    void Set(GlUniform u, const Vector3& v) const;
    void Set(GlUniform u, const Vector4& v) const;
    void Set(GlUniform u, const Color& c) const;
    void Set(GlUniform u, const Matrix4& m) const;

private:
    int Location(GlUniform u) const { return mLocations[static_cast<std::size_t>(u)]; }
    std::uint32_t mId = 0;
    std::array<int, static_cast<std::size_t>(GlUniform::Count)> mLocations{};
};

}  // namespace tw
