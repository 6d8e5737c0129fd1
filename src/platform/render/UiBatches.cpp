/*
 * Drops the quads hidden under the last opaque one that fills the screen, then writes the rest as
 * vertices and batches. Only neighbouring quads merge, since later quads are drawn over earlier
 * ones and reordering them would change the picture.
 */
#include "platform/render/UiBatches.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList2D.h"
#include "platform/render/Texture.h"

namespace tw {

// Without a texture the colour's alpha alone decides.
bool UiBatches::Opaque(const Quad2D& q) { return q.color.a >= 1.0f && (!q.texture || q.texture->Opaque()); }

// An unclipped rectangle (not turned) reaching past every edge of the screen.
bool UiBatches::Fills(const Quad2D& q, int screenWidth, int screenHeight) {
    if (q.clipped) return false;
    Vector2 low = q.corners[0], high = q.corners[0];
    float twiceArea = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 &a = q.corners[i], &b = q.corners[(i + 1) % 4];
        low = glm::min(low, a);
        high = glm::max(high, a);
        twiceArea += a.x * b.y - b.x * a.y;
    }
    // The corner loop sums twice the signed area. Only an upright rectangle fills its bounds; a
    // square turned by 45 degrees covers half of them and is refused. The tolerance is relative,
    // for rounding.
    const float boundsArea = (high.x - low.x) * (high.y - low.y);
    return low.x <= 0 && low.y <= 0 && high.x >= static_cast<float>(screenWidth) &&
           high.y >= static_cast<float>(screenHeight) &&
           std::fabs(std::fabs(twiceArea) * 0.5f - boundsArea) <= 1e-3f * boundsArea;
}

void UiBatches::Build(const DrawList2D& list, int screenWidth, int screenHeight) {
    mVertices.clear();
    mBatches.clear();
    const std::vector<Quad2D>& quads = list.Quads();
    // Searches from the end and stops one past the last filling quad: if quad 6 of 10 fills the
    // screen, first stops at 7 and is then lowered to 6. Without one it reaches 0 and everything
    // is kept.
    std::size_t first = quads.size();
    while (first > 0 && !(Opaque(quads[first - 1]) && Fills(quads[first - 1], screenWidth, screenHeight))) --first;
    mCoversScreen = first > 0;
    if (mCoversScreen) --first;  // the quad that fills the screen is the first one drawn
    for (std::size_t i = first; i < quads.size(); ++i) {
        const Quad2D& q = quads[i];
        // Zeroed for unclipped quads, so that leftover clip values cannot split a batch.
        const Vector4 clip = q.clipped ? q.clip : Vector4(0);
        const bool opaque = Opaque(q);
        UiBatch* last = mBatches.empty() ? nullptr : &mBatches.back();
        if (!last || last->texture != q.texture || last->grayscale != q.grayscale || last->clipped != q.clipped ||
            last->clip != clip || last->opaque != opaque) {
            UiBatch batch;
            batch.texture = q.texture;
            batch.grayscale = q.grayscale;
            batch.clipped = q.clipped;
            batch.opaque = opaque;
            batch.clip = clip;
            batch.firstQuad = static_cast<std::uint32_t>(mVertices.size() / 4);
            mBatches.push_back(batch);
            last = &mBatches.back();
        }
        const Vector4 color(q.color.r, q.color.g, q.color.b, q.color.a);
        for (std::size_t i = 0; i < 4; ++i) mVertices.push_back({q.corners[i], q.uvs[i], color});
        ++last->quadCount;
    }
}

}  // namespace tw
