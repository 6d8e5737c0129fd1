/*
 * Walks the draw list once, turning each quad into four vertices and opening a batch whenever the
 * drawing state changes; only neighbours merge, keeping draw order, so textures A, A, B, A give
 * three batches.
 */
#include "platform/render/UiBatches.h"

#include "platform/render/DrawList2D.h"

namespace tw {

void UiBatches::Build(const DrawList2D& list) {
    mVertices.clear();
    mBatches.clear();
    for (const Quad2D& q : list.Quads()) {
        // An unclipped quad's leftover clip is zeroed so that it cannot split a batch.
        const Vector4 clip = q.clipped ? q.clip : Vector4(0);
        UiBatch* last = mBatches.empty() ? nullptr : &mBatches.back();
        if (!last || last->texture != q.texture || last->grayscale != q.grayscale || last->clipped != q.clipped ||
            last->clip != clip) {
            UiBatch batch;
            batch.texture = q.texture;
            batch.grayscale = q.grayscale;
            batch.clipped = q.clipped;
            batch.clip = clip;
            batch.firstQuad = static_cast<std::uint32_t>(mVertices.size() / 4);
            mBatches.push_back(batch);
            // Fetched again, as push_back may have moved the batches.
            last = &mBatches.back();
        }
        const Vector4 color(q.color.r, q.color.g, q.color.b, q.color.a);
        for (std::size_t i = 0; i < 4; ++i) mVertices.push_back({q.corners[i], q.uvs[i], color});
        ++last->quadCount;
    }
}

}  // namespace tw
