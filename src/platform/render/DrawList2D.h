#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/MathTypes.h"

namespace tw {

class Texture;

// One textured quad of the user interface, in screen pixels with the origin at the
// bottom-left. Corners run bottom-left, bottom-right, top-right, top-left.
struct Quad2D {
    std::array<Vector2, 4> corners{};
    std::array<Vector2, 4> uvs{Vector2(0, 1), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0)};
    Color color = Color::White();
    const Texture* texture = nullptr;  // nullptr draws plain colour
    bool grayscale = false;
    bool clipped = false;
    Vector4 clip{0, 0, 0, 0};  // x, y, width, height in pixels when clipped
};

// Everything the interface draws this frame, back to front. The interface fills
// it after LateUpdate; the renderer draws it over the 3D scene and clears it.
// The list only ever holds one frame: the first quad added in a new frame drops
// what is left of the previous one (when no renderer runs, nothing else would).
class DrawList2D {
public:
    static DrawList2D& Frame();
    void Clear() { mQuads.clear(); }
    void Add(const Quad2D& quad);
    const std::vector<Quad2D>& Quads() const { return mQuads; }

private:
    std::vector<Quad2D> mQuads;
    std::uint64_t mFrame = 0;
};

}  // namespace tw
