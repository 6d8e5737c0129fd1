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

// A run of consecutive interface quads that share texture, grayscale and clip:
// one draw call.
struct UiBatch {
    const Texture* texture = nullptr;
    bool grayscale = false;
    bool clipped = false;
    Vector4 clip{0, 0, 0, 0};
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

// Turns the interface draw list into vertices (four per quad, in list order) and
// batches. Storage is kept from frame to frame.
class UiBatches {
public:
    void Build(const DrawList2D& list);
    const std::vector<UiVertex>& vertices() const { return mVertices; }
    const std::vector<UiBatch>& batches() const { return mBatches; }
    std::size_t QuadCount() const { return mVertices.size() / 4; }

private:
    std::vector<UiVertex> mVertices;
    std::vector<UiBatch> mBatches;
};

}  // namespace tw
