/*
 * Draws the area around the picture from a tiny copy of it. Draw first has Shrink pass the picture
 * down a chain of ever smaller targets and copy the last one into a texture, then has Upload build
 * a quad for each bar, and finally renders them to the window with the interface program. The GL
 * objects are made on first use and kept between frames, so drawing and destruction need the same
 * context current. Draw leaves framebuffer 0 bound, with blending, depth test and scissor off.
 */
#include "platform/render/LetterboxBars.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/render/GlFunctions.h"
#include "platform/render/GlShaderSet.h"
#include "platform/render/UiBatches.h"

namespace tw {
namespace {
constexpr int kFirstDivisor = 4;    // the first copy is a quarter of the picture across
constexpr int kSmallestWidth = 12;  // halving stops once the copy is this narrow
// One for each side of the view. Both the vertex and index buffers are sized for this many quads.
constexpr int kMaxBars = 4;

// Rounds up and stays at 1 or more, so a level never loses a dimension: 45 gives 23, and 1 gives
// 1.
int Half(int size) { return std::max(1, (size + 1) / 2); }
}  // namespace

// The entry points are pointers that may be null if GL was never loaded, so they are checked as
// well as the ids. The two buffers are generated together, so testing one covers both.
LetterboxBars::~LetterboxBars() {
    if (mTexture && gl::DeleteTextures) gl::DeleteTextures(1, &mTexture);
    if (mArray && gl::DeleteVertexArrays) gl::DeleteVertexArrays(1, &mArray);
    const std::uint32_t buffers[] = {mVertexBuffer, mIndexBuffer};
    if (mVertexBuffer && gl::DeleteBuffers) gl::DeleteBuffers(2, buffers);
}

// Leaves the result in mTexture and reports through mLevelCount, where 0 means there is nothing to
// draw. A picture 720 x 1280 goes through 180 x 320, 90 x 160, 45 x 80 and 23 x 40 to 12 x 20.
void LetterboxBars::Shrink(const GlRenderTarget& picture) {
    int width = std::max(1, picture.width() / kFirstDivisor), height = std::max(1, picture.height() / kFirstDivisor);
    mLevelCount = 0;
    const GlRenderTarget* from = &picture;
    while (mLevelCount < kLevels) {
        auto& level = mLevels[static_cast<std::size_t>(mLevelCount)];
        if (!level) level = std::make_unique<GlRenderTarget>();
        // A target that cannot be had ends the chain early; `from` still points at the last good
        // level, which is then used as it is.
        if (!level->Ensure(width, height, 0)) break;
        level->CopyFrom(*from);
        from = level.get();
        ++mLevelCount;
        // Tested after the level is counted, so the first copy that is narrow enough is itself
        // kept.
        if (width <= kSmallestWidth) break;
        width = Half(width);
        height = Half(height);
    }
    if (mLevelCount == 0) return;
    // The texture has no mipmaps, so the default minifying filter would leave it incomplete.
    // Linear filtering smooths the large stretch, and clamping keeps the opposite edge from
    // bleeding in.
    if (!mTexture) {
        gl::GenTextures(1, &mTexture);
        gl::BindTexture(GL_TEXTURE_2D, mTexture);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    gl::BindTexture(GL_TEXTURE_2D, mTexture);
    // Storage is allocated again only when the size changes; otherwise the copy below overwrites
    // it in place.
    if (from->width() != mCopyWidth || from->height() != mCopyHeight) {
        mCopyWidth = from->width();
        mCopyHeight = from->height();
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, mCopyWidth, mCopyHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // The copy takes its pixels from the framebuffer bound for reading, so this has to come first.
    from->BindForReading();
    gl::CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, mCopyWidth, mCopyHeight);
}

// The bars as quads whose texture coordinates spread the copy over the whole
// window, centred on the picture and scaled to cover it.
void LetterboxBars::Upload(const Letterbox& view, int windowWidth, int windowHeight) {
    const float w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
    // The larger ratio covers the window without distortion. A view 400 x 900 at x = 600 in a 1600
    // x 900 window gives 4, a spread of 1600 x 3600: u runs from 0 to 1 across the window, v only
    // from 0.375 to 0.625. The view must not be empty, as its sides are divisors.
    const float cover = std::max(w / static_cast<float>(view.width), h / static_cast<float>(view.height));
    const Vector2 size(static_cast<float>(view.width) * cover, static_cast<float>(view.height) * cover);
    const Vector2 centre(static_cast<float>(view.x) + static_cast<float>(view.width) * 0.5f,
                         static_cast<float>(view.y) + static_cast<float>(view.height) * 0.5f);
    const float left = static_cast<float>(view.x), right = static_cast<float>(view.x + view.width);
    const float bottom = static_cast<float>(view.y), top = static_cast<float>(view.y + view.height);
    // The interface program multiplies the texel by the vertex colour, which is what dims the
    // copy.
    const Vector4 shade(kBrightness, kBrightness, kBrightness, 1.0f);
    std::array<UiVertex, kMaxBars * 4> vertices{};
    std::size_t used = 0;
    auto add = [&](float x0, float y0, float x1, float y1) {
        // Drops bars without area, so a view that touches two window edges yields two quads.
        if (x1 <= x0 || y1 <= y0) return;
        for (const Vector2 p : {Vector2(x0, y0), Vector2(x1, y0), Vector2(x1, y1), Vector2(x0, y1)})
            vertices[used++] = {p, (p - centre) / size + Vector2(0.5f), shade};
    };
    // The side bars take the full height and the other two only the view's width, so the corners
    // are not drawn twice.
    add(0, 0, left, h);           // left
    add(right, 0, w, h);          // right
    add(left, 0, right, bottom);  // below
    add(left, top, right, h);     // above
    gl::BindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    // Allocating afresh with no data lets the driver hand out new storage instead of waiting for a
    // draw that still reads the old one.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxBars * 4 * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(used * sizeof(UiVertex)), vertices.data());
    mQuadCount = static_cast<int>(used / 4);
}

void LetterboxBars::Draw(const GlRenderTarget& picture, const GlProgram& interface, const Letterbox& view,
                         int windowWidth, int windowHeight) {
    // A view that covers the window leaves no bars, so this returns before any GL work.
    if (view.x <= 0 && view.y <= 0 && view.width >= windowWidth && view.height >= windowHeight) return;
    Shrink(picture);
    if (mLevelCount == 0) return;
    if (!mArray) {
        gl::GenVertexArrays(1, &mArray);
        std::uint32_t buffers[2];
        gl::GenBuffers(2, buffers);
        mVertexBuffer = buffers[0];
        mIndexBuffer = buffers[1];
        // The array must be bound before the index buffer, because it records that binding and the
        // attribute layout.
        gl::BindVertexArray(mArray);
        gl::BindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
        std::vector<std::uint32_t> indices;
        // Quads never change shape, so the indices are written once for the maximum; the second
        // quad gets 4, 5, 6, 4, 6, 7.
        for (std::uint32_t q = 0; q < kMaxBars; ++q)
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                       indices.data(), GL_STATIC_DRAW);
        for (unsigned slot : {GlAttribute::UiPosition, GlAttribute::UiUv, GlAttribute::UiColor})
            gl::EnableVertexAttribArray(slot);
        gl::AttributePointer(GlAttribute::UiPosition, 2, sizeof(UiVertex), offsetof(UiVertex, position));
        gl::AttributePointer(GlAttribute::UiUv, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
        gl::AttributePointer(GlAttribute::UiColor, 4, sizeof(UiVertex), offsetof(UiVertex, color));
    }
    gl::BindVertexArray(mArray);
    Upload(view, windowWidth, windowHeight);
    // Shrink works on other framebuffers, so the window's is bound only after it, along with a
    // viewport of the window's size.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, windowWidth, windowHeight);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_SCISSOR_TEST);
    interface.Use();
    interface.Set(GlUniform::ScreenSize, Vector2(static_cast<float>(windowWidth), static_cast<float>(windowHeight)));
    interface.Set(GlUniform::Texture, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, mTexture);
    // Uses just the front of the index buffer: two bars take 12 indices.
    gl::DrawElements(GL_TRIANGLES, mQuadCount * 6, GL_UNSIGNED_INT, nullptr);
    gl::BindVertexArray(0);
}

}  // namespace tw
