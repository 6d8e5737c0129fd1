#pragma once
#include "platform/render/Renderer.h"

namespace tw {

// Counts what would be drawn and draws nothing (simulation, tests). Captures
// report failure: there are no pixels.
class NullRenderer final : public Renderer {
public:
    bool ReadPixels(PixelImage&) override { return false; }

protected:
    void Draw(const Frame&) override {}
    bool DrawImage(const Frame&, int, PixelImage&) override { return false; }
};

}  // namespace tw
