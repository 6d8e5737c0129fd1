#pragma once
#include <cstdint>
#include <vector>

#include "platform/MathTypes.h"

namespace tw {

class DrawList2D;
class Texture;

struct UiVertex {
    Vector2 position;  // screen pixels from the bottom-left
    Vector2 uv;
    Vector4 color;
};

// A run of consecutive interface quads that share texture, grayscale, clip and
// opacity: one draw call.
struct UiBatch {
    const Texture* texture = nullptr;
    bool grayscale = false;
    bool clipped = false;
    bool opaque = false;  // every pixel fully covers what is under it: drawn without blending
    Vector4 clip{0, 0, 0, 0};
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

// Turns the interface draw list into vertices (four per quad, in list order) and
// batches. Quads under an opaque one that fills the whole screen are left out,
// and so is the scene then. Storage is kept from frame to frame.
class UiBatches {
public:
    void Build(const DrawList2D& list, int screenWidth, int screenHeight);
    // True when an opaque quad fills the screen: nothing under the interface shows.
    bool coversScreen() const { return mCoversScreen; }
    const std::vector<UiVertex>& vertices() const { return mVertices; }
    const std::vector<UiBatch>& batches() const { return mBatches; }
    std::size_t QuadCount() const { return mVertices.size() / 4; }

private:
    static bool Opaque(const struct Quad2D& q);
    static bool Fills(const Quad2D& q, int screenWidth, int screenHeight);

    bool mCoversScreen = false;
    std::vector<UiVertex> mVertices;
    std::vector<UiBatch> mBatches;
};

}  // namespace tw
