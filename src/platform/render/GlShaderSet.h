#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Material.h"

namespace tw {

// Vertex attribute slots shared by the programs and the vertex layouts.
namespace GlAttribute {
constexpr unsigned Position = 0, Normal = 1, Uv = 2, Color = 3;
constexpr unsigned Model = 4;  // four columns: 4..7
constexpr unsigned InstanceColor = 8, InstanceParams = 9, InstanceUv = 10;
constexpr unsigned Corner = 0, BillboardPosition = 1, BillboardColor = 2;  // particles
constexpr unsigned UiPosition = 0, UiUv = 1, UiColor = 2;                  // interface
}  // namespace GlAttribute

// One program's text as the driver compiles it.
struct GlShaderSource {
    std::string name;
    std::string vertex;
    std::string fragment;
};

// The renderer's programs, written in the GLSL subset shared by desktop GL 3.3
// and GLES 3.0: only the version line differs between the two.
class GlShaderSet {
public:
    static std::string VersionHeader(GlApi api);
    // Every program the renderer builds, in build order, as compiled for `api`.
    static std::vector<GlShaderSource> Sources(GlApi api);
    // False with the compiler's message when a program does not build.
    bool Build(GlApi api, std::string& error);

    // Each program comes in two kinds: `textured` samples the draw's texture, the
    // other stands for the white texture of a draw that has none.
    const GlProgram& ForMesh(ShaderKind kind, bool textured) const;
    const GlProgram& particles(bool textured) const { return Program(kParticles, textured); }
    const GlProgram& ui(bool textured) const { return Program(kUi, textured); }

private:
    // Slots in the order of Sources(): every textured program, then the same untextured.
    enum Slot { kLit, kUnlit, kGradient, kOutline, kParticles, kUi, kSlotCount };
    const GlProgram& Program(Slot slot, bool textured) const;
    std::array<GlProgram, 2 * kSlotCount> mPrograms;
};

}  // namespace tw
