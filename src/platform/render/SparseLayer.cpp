/*
 * Keeps a mesh of only the visible parts of a layer's texture and hands it to the layer's
 * renderer. Prepare works in two cached stages: cover rectangles for each texture version, then a
 * mesh for each offset and scale. It must run before the scene is gathered, since gathering reads
 * the renderer's mesh.
 */
#include "platform/render/SparseLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/Texture.h"

namespace tw {

SparseLayer::SparseLayer() : mMesh(std::make_unique<Mesh>()) { mReceivesFrameCalls = false; }
SparseLayer::~SparseLayer() { RenderList<SparseLayer>::Remove(this); }

void SparseLayer::OnEnable() { RenderList<SparseLayer>::Add(this); }
void SparseLayer::OnDisable() { RenderList<SparseLayer>::Remove(this); }

void SparseLayer::Prepare() {
    const Material* material = renderer ? renderer->material : nullptr;
    const Texture* texture = material ? material->mainTexture : nullptr;
    // Without a texture the renderer keeps whatever mesh it had.
    if (!texture) return;
    if (texture != mCoverOf || texture->version != mCoverVersion) {
        mCover = TextureCover::Of(*texture, cell);
        mCoverOf = texture;
        mCoverVersion = texture->version;
        // Zero differs from any scale that shows something, so the comparison below rebuilds the
        // mesh from the new cover.
        mBuiltScale = Vector2(0);
    }
    if (material->mainTextureOffset != mBuiltOffset || material->mainTextureScale != mBuiltScale)
        Rebuild(*texture, material->mainTextureOffset, material->mainTextureScale);
    renderer->mesh = mMesh.get();
}

void SparseLayer::Rebuild(const Texture& texture, Vector2 offset, Vector2 scale) {
    mBuiltOffset = offset;
    mBuiltScale = scale;
    mMesh->positions.clear();
    mMesh->normals.clear();
    mMesh->uvs.clear();
    mMesh->indices.clear();
    // A zero or negative scale leaves the mesh without indices, and SceneBatches skips such a
    // mesh.
    if (scale.x > 0 && scale.y > 0) {
        const Vector2 size(static_cast<float>(texture.width), static_cast<float>(texture.height));
        const Vector2 end = offset + scale;  // the quad shows texture coordinates offset .. end
        // Visits each repeat of the texture the window touches. Offset 0.75 with scale 0.5 ends at
        // 1.25, so tiles 0 and 1 are visited, and their border at 1.0 lands at (1.0 - 0.75) / 0.5
        // = 0.5 on the quad.
        for (float ty = std::floor(offset.y); ty < end.y; ++ty)
            for (float tx = std::floor(offset.x); tx < end.x; ++tx)
                for (const TextureCover::Rect& r : mCover) {
                    const Vector2 lo = glm::max(Vector2(tx, ty) + Vector2(r.x0, r.y0) / size, offset);
                    const Vector2 hi = glm::min(Vector2(tx, ty) + Vector2(r.x1, r.y1) / size, end);
                    if (lo.x < hi.x && lo.y < hi.y) AddRect((lo - offset) / scale, (hi - offset) / scale);
                }
    }
    mMesh->MarkChanged();
}

// A rectangle of the quad by its own texture coordinates (0..1, v down), wound as the quad is.
void SparseLayer::AddRect(Vector2 uvMin, Vector2 uvMax) {
    const auto first = static_cast<std::uint32_t>(mMesh->positions.size());
    const Vector2 corners[] = {{uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}, uvMin};
    for (const Vector2& uv : corners) {
        // The quad is centred on the origin and v runs down, so v = 0 becomes y = 0.5, the top
        // edge.
        mMesh->positions.emplace_back(uv.x - 0.5f, 0.5f - uv.y, 0.0f);
        mMesh->normals.emplace_back(0.0f, 0.0f, 1.0f);
        mMesh->uvs.push_back(uv);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mMesh->indices.push_back(first + i);
}

}  // namespace tw
