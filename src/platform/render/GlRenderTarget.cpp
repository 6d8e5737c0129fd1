/*
 * Manages an offscreen framebuffer that a frame is drawn into and then read, copied or blitted to
 * the window. Ensure creates the buffers, BindForDrawing directs drawing to them, and Resolve must
 * follow the drawing before anything reads. With samples there is a second, single-sample
 * framebuffer that Resolve fills; without them the draw framebuffer serves both purposes, and an
 * mReadFramebuffer of 0 marks that case.
 */
#include "platform/render/GlRenderTarget.h"

#include <algorithm>
#include <cstring>

#include "platform/render/GlFunctions.h"

namespace tw {
namespace {
// A sample count of 0 gives ordinary single-sample storage, so one call serves both kinds.
GLuint MakeRenderbuffer(GLenum format, int samples, int width, int height) {
    GLuint id = 0;
    gl::GenRenderbuffers(1, &id);
    gl::BindRenderbuffer(GL_RENDERBUFFER, id);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return id;
}
}  // namespace

GlRenderTarget::~GlRenderTarget() { Release(); }

void GlRenderTarget::Release() {
    const GLuint framebuffers[] = {mDrawFramebuffer, mReadFramebuffer};
    const GLuint renderbuffers[] = {mDrawColor, mDepth, mReadColor};
    for (GLuint id : framebuffers)
        if (id) gl::DeleteFramebuffers(1, &id);
    for (GLuint id : renderbuffers)
        if (id) gl::DeleteRenderbuffers(1, &id);
    // Zeroed ids keep a second Release from deleting again, and the zeroed size makes the next
    // Ensure build anew.
    mDrawFramebuffer = mDrawColor = mDepth = mReadFramebuffer = mReadColor = 0;
    mWidth = mHeight = mSamples = 0;
}

bool GlRenderTarget::Ensure(int width, int height, int samples) {
    GLint maxSamples = 0;
    gl::GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamping precedes the comparison so that a request beyond the limit still matches what was
    // built: with a limit of 8, asking for 16 gives 8 each time and the buffers are kept. One
    // sample counts as none, which saves the second framebuffer.
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    if (samples == 1) samples = 0;
    if (width == mWidth && height == mHeight && samples == mSamples && mDrawFramebuffer) return true;
    Release();
    mWidth = width;
    mHeight = height;
    mSamples = samples;
    gl::GenFramebuffers(1, &mDrawFramebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, mDrawFramebuffer);
    mDrawColor = MakeRenderbuffer(GL_RGBA8, samples, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mDrawColor);
    mDepth = MakeRenderbuffer(GL_DEPTH_COMPONENT24, samples, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (samples > 0) {
        gl::GenFramebuffers(1, &mReadFramebuffer);
        gl::BindFramebuffer(GL_FRAMEBUFFER, mReadFramebuffer);
        mReadColor = MakeRenderbuffer(GL_RGBA8, 0, width, height);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mReadColor);
        complete = complete && gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // A target that failed is dropped, so a later call with the same size tries again instead of
    // returning true.
    if (!complete) Release();
    return complete;
}

void GlRenderTarget::BindForDrawing() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, mDrawFramebuffer);
    gl::Viewport(0, 0, mWidth, mHeight);
}

void GlRenderTarget::Resolve() const {
    if (!mReadFramebuffer) return;
    // ReadPixels can't read multisampled buffers, so the samples are merged into the read
    // framebuffer. A multisampled source needs both rectangles to be the same size.
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, mDrawFramebuffer);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, mReadFramebuffer);
    gl::BlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlRenderTarget::BindForReading() const {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, mReadFramebuffer ? mReadFramebuffer : mDrawFramebuffer);
}

void GlRenderTarget::PresentToWindow(const Letterbox& view) const {
    BindForReading();
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Pixel for pixel needs no filtering, and WebGL's drawing (ANGLE) then copies instead of sampling.
    const bool samePixels = view.width == mWidth && view.height == mHeight;
    gl::BlitFramebuffer(0, 0, mWidth, mHeight, view.x, view.y, view.x + view.width, view.y + view.height,
                        GL_COLOR_BUFFER_BIT, samePixels ? GL_NEAREST : GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Both blit rectangles span their whole target, so a 1280 x 720 source fills a 640 x 360 target at
// half size. The source must have been resolved.
void GlRenderTarget::CopyFrom(const GlRenderTarget& source) const {
    source.BindForReading();
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, mDrawFramebuffer);
    gl::BlitFramebuffer(0, 0, source.width(), source.height(), 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

bool GlRenderTarget::Read(PixelImage& out) const {
    if (!mDrawFramebuffer) return false;
    BindForReading();
    ReadBound(mWidth, mHeight, out);
    return true;
}

void GlRenderTarget::ReadWindow(int width, int height, PixelImage& out) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    ReadBound(width, height, out);
}

void GlRenderTarget::ReadBound(int width, int height, PixelImage& out) {
    out.width = width;
    out.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    out.pixels.resize(row * static_cast<std::size_t>(height));
    // Rows are packed tightly to match `row`, whatever alignment was set before.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    // GL rows run bottom to top.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in: with height 5, rows 0 and 4 and rows 1 and 3 trade places
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = &out.pixels[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &out.pixels[static_cast<std::size_t>(height - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

}  // namespace tw
