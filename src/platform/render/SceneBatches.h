#pragma once
#include <cstdint>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/render/Material.h"

namespace tw {

class Camera;
class Mesh;
class Texture;
class ParticleSystem;

// One drawn copy of a mesh, laid out as the GPU reads it.
struct MeshInstance {
    Matrix4 model;
    Vector4 color;        // material colour times the renderer's tint
    Vector4 params;       // the shader's extra values (Material::ShaderParams)
    Vector4 uvTransform;  // texture offset (xy) and scale (zw)
};

// One camera-facing particle quad.
struct BillboardInstance {
    Vector4 positionSize;  // world position and edge length
    Vector4 color;
};

// One draw call of the 3D scene: `count` instances of a mesh sharing shader,
// texture and blending, or every particle of one system.
struct DrawBatch {
    enum class Kind { Mesh, Particles };
    Kind kind = Kind::Mesh;
    const Mesh* mesh = nullptr;
    ShaderKind shader = ShaderKind::Lit;
    const Texture* texture = nullptr;
    bool background = false;      // behind everything: opaque first without depth, see-through after the solid
    bool transparent = false;     // blended, without depth writes (a backdrop only when see-through)
    Color tint = Color::White();  // particles: the material colour
    std::uint32_t first = 0;      // into the instance or billboard list
    std::uint32_t count = 0;
    std::size_t triangles = 0;
};

// Gathers what the main camera sees into draw batches, in the order they are
// drawn: the opaque backdrop, then solid geometry grouped by (shader, mesh, texture)
// so that a whole tower is a handful of instanced draws, then the backdrop's
// see-through layers (shown only where the solid geometry left the backdrop, so
// the pixels it hides are not shaded for them), then see-through surfaces and
// particles from back to front. Objects outside the view are left out. The
// lists keep their storage from frame to frame, so a steady scene allocates nothing.
class SceneBatches {
public:
    // False when there is no camera (nothing of the scene is drawn then).
    bool Build(const Camera* camera, float aspect);

    const std::vector<DrawBatch>& batches() const { return mBatches; }
    const std::vector<MeshInstance>& instances() const { return mInstances; }
    const std::vector<BillboardInstance>& billboards() const { return mBillboards; }
    std::size_t Triangles() const;

    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 cameraPosition{0, 0, 0};
    Vector3 cameraRight{1, 0, 0};
    Vector3 cameraUp{0, 1, 0};
    Color clearColor = Color::Black();

private:
    struct Entry {
        DrawBatch::Kind kind;
        int bucket;    // 0 opaque backdrop, 1 solid, 2 see-through backdrop, 3 see-through
        bool blended;  // see-through (a backdrop may be either)
        int queue;
        ShaderKind shader;
        const Mesh* mesh;
        const Texture* texture;
        float depth;
        std::uint32_t order;  // registration order, the last tie-breaker
        const void* source;   // MeshRenderer or ParticleSystem
    };
    static bool Before(const Entry& a, const Entry& b);
    void Gather(const Matrix4& viewProjection);
    void Emit();

    std::vector<Entry> mEntries;
    std::vector<DrawBatch> mBatches;
    std::vector<MeshInstance> mInstances;
    std::vector<BillboardInstance> mBillboards;
};

}  // namespace tw
