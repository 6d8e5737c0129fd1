/*
 * Keeps a mesh's bounds and version in step with its arrays, joins meshes, and hands GPU ids back
 * when a mesh is destroyed. Code that edits the arrays directly must call MarkChanged afterwards,
 * while Append does so itself.
 */
#include "platform/render/Mesh.h"

#include "platform/render/GpuResources.h"

namespace tw {

Mesh::~Mesh() {
    GpuResources::Release(gpu.context, GpuResources::Kind::VertexArray, gpu.vertexArray);
    GpuResources::Release(gpu.context, GpuResources::Kind::Buffer, gpu.vertexBuffer);
    GpuResources::Release(gpu.context, GpuResources::Kind::Buffer, gpu.indexBuffer);
}

void Mesh::MarkChanged() {
    ++mVersion;
    if (positions.empty()) {
        mBoundsMin = mBoundsMax = Vector3(0);
        return;
    }
    mBoundsMin = mBoundsMax = positions.front();
    for (const Vector3& p : positions) {
        mBoundsMin = glm::min(mBoundsMin, p);
        mBoundsMax = glm::max(mBoundsMax, p);
    }
}

void Mesh::Append(const Mesh& other, const Matrix4& transform) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    // Brings the optional arrays to the vertex count first, or the appended values would land on
    // earlier vertices.
    normals.resize(base, Vector3(0, 1, 0));
    uvs.resize(base, Vector2(0));
    colors.resize(base, Color::White());
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale; the
    // transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const std::size_t n = other.positions.size();
    for (std::size_t i = 0; i < n; ++i) {
        positions.push_back(Vector3(transform * Vector4(other.positions[i], 1.0f)));
        const Vector3 normal = i < other.normals.size() ? other.normals[i] : Vector3(0, 1, 0);
        normals.push_back(glm::normalize(normalMatrix * normal));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vector2(0));
        colors.push_back(i < other.colors.size() ? other.colors[i] : Color::White());
    }
    // With 4 vertices already here, index 2 of the other mesh becomes 6.
    for (std::uint32_t index : other.indices) indices.push_back(base + index);
    MarkChanged();
}

}  // namespace tw
