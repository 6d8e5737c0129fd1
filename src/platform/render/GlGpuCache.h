#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/GpuResources.h"

namespace tw {

class Mesh;
class Texture;

// Puts meshes and textures on the GPU of one context on first use, and again
// after they change; deletes what destroyed assets handed back. A mesh's vertex
// array also carries the per-instance attributes, fed from `instanceBuffer`.
class GlGpuCache {
public:
    GlGpuCache();
    ~GlGpuCache();
    GlGpuCache(const GlGpuCache&) = delete;
    GlGpuCache& operator=(const GlGpuCache&) = delete;

    std::uint32_t context() const { return mContext; }
    void DeleteReleased();
    // The texture's GL name (a white pixel for nullptr).
    std::uint32_t TextureId(const Texture* texture);
    // Binds the mesh's vertex array, uploading the mesh first if needed.
    void BindMesh(const Mesh& mesh, std::uint32_t instanceBuffer);

private:
    void Upload(const Mesh& mesh, std::uint32_t instanceBuffer);
    std::uint32_t mContext = 0;
    std::uint32_t mWhite = 0;
    std::vector<GpuResources::Released> mReleased;
    // The vertices of the mesh being uploaded, kept so that a mesh changed every frame allocates nothing.
    struct PackedVertex {
        float position[3];
        float normal[3];
        float uv[2];
        std::uint8_t color[4];
    };
    std::vector<PackedVertex> mPacked;
};

}  // namespace tw
