#pragma once
#include <cstdint>

#include "platform/render/Letterbox.h"
#include "platform/render/PixelImage.h"

namespace tw {

// An offscreen colour and depth buffer to draw a frame into, multisampled when
// asked, with a single-sample copy that can be read back or shown in the window.
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;
    ~GlRenderTarget();

    // (Re)creates the buffers when the size or sample count changes; false when
    // the driver cannot make them.
    bool Ensure(int width, int height, int samples);
    void BindForDrawing() const;
    // Makes the drawn frame readable (resolves the samples).
    void Resolve() const;
    // Copies the readable frame into `view` of the window's framebuffer.
    void PresentToWindow(const Letterbox& view) const;
    // Draws `source`'s readable frame scaled into this target, filtered linearly.
    void CopyFrom(const GlRenderTarget& source) const;
    // Makes the readable frame the source of reads and copies.
    void BindForReading() const;
    // The readable frame, rows top to bottom.
    bool Read(PixelImage& out) const;
    // The window's framebuffer of `width` x `height` as last presented, rows top to bottom.
    static void ReadWindow(int width, int height, PixelImage& out);
    int width() const { return mWidth; }
    int height() const { return mHeight; }

private:
    void Release();
    // The framebuffer bound for reading, rows top to bottom.
    static void ReadBound(int width, int height, PixelImage& out);
    int mWidth = 0, mHeight = 0, mSamples = 0;
    std::uint32_t mDrawFramebuffer = 0, mDrawColor = 0, mDepth = 0;
    std::uint32_t mReadFramebuffer = 0, mReadColor = 0;  // the same as the draw buffers without samples
};

}  // namespace tw
