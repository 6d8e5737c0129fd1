#pragma once
#include <cstddef>

#include "platform/render/PixelImage.h"
#include "platform/render/SceneBatches.h"
#include "platform/render/UiBatches.h"

namespace tw {

// What the last frame drew.
struct RenderStats {
    int drawCalls = 0;
    std::size_t triangles = 0;
    int sceneBatches = 0;
    int uiBatches = 0;
    int meshInstances = 0;
    int particles = 0;
    int uiQuads = 0;
};

// Draws frames: the scene seen by the main camera, then the interface draw list
// over it (which it empties). Back ends differ only in what they do with the
// batches: the GL renderer draws them, the null renderer only counts them, so
// both report the same statistics. A screen capture asked for during a frame is
// taken at the end of the next one drawn.
class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer that draws the frames (the most recently made one still alive).
    static Renderer* Current();

    // One frame at width x height pixels (the screen size).
    void Render(int width, int height);
    const RenderStats& Stats() const { return mStats; }
    // The last frame drawn, rows top to bottom; false when there are no pixels.
    virtual bool ReadPixels(PixelImage& out) = 0;
    // Waits until the GPU has finished the frame (for honest frame times).
    virtual void Finish() {}

protected:
    struct Frame {
        const SceneBatches& scene;
        bool hasScene;
        const UiBatches& ui;
        int screenWidth;
        int screenHeight;
    };
    // Draws the frame to the screen target.
    virtual void Draw(const Frame& frame) = 0;
    // Draws the frame again into a picture `scale` times the screen size.
    virtual bool DrawImage(const Frame& frame, int scale, PixelImage& out) = 0;

private:
    void TakeCaptures(const Frame& frame);

    SceneBatches mScene;
    UiBatches mUi;
    RenderStats mStats;
};

}  // namespace tw
