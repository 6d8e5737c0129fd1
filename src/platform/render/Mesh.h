#pragma once
#include <cstdint>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Resources.h"

namespace tw {

// Triangles with per-vertex positions, normals, texture coordinates and colours
// (normals, uvs and colours may be left empty: they then read as up, zero and
// white). Counter-clockwise triangles face outward. The renderer uploads the
// mesh on first use and again after MarkChanged.
class Mesh : public Asset {
public:
    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh() override;

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;

    // Call after changing the arrays; refreshes the bounds and asks for a new upload.
    void MarkChanged();
    std::uint32_t version() const { return mVersion; }
    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    const Vector3& boundsMin() const { return mBoundsMin; }
    const Vector3& boundsMax() const { return mBoundsMax; }

    // Appends another mesh's triangles, moved by `transform` (normals follow).
    void Append(const Mesh& other, const Matrix4& transform = Matrix4(1.0f));

    // GPU state, kept by the renderer that uploaded the mesh.
    struct Gpu {
        std::uint32_t context = 0;
        std::uint32_t version = 0;
        std::uint32_t vertexArray = 0;
        std::uint32_t vertexBuffer = 0;
        std::uint32_t indexBuffer = 0;
        std::uint32_t indexCount = 0;  // as uploaded (0 when the mesh could not be drawn)
    };
    mutable Gpu gpu;

private:
    std::uint32_t mVersion = 1;
    Vector3 mBoundsMin{0, 0, 0};
    Vector3 mBoundsMax{0, 0, 0};
};

}  // namespace tw
