#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/render/GlProgram.h"
#include "platform/render/GlRenderTarget.h"
#include "platform/render/Letterbox.h"

namespace tw {

// Fills the bars beside the letterboxed picture with a blurred, darkened copy of
// it, scaled to cover the whole window, so a wide window shows the backdrop's
// colours dimmed at its sides instead of the picture's edge pixels smeared into
// streaks. The copy is a few steps of halving from a quarter of the picture's
// size down to a dozen pixels across, then stretched: no pass at the
// picture's full resolution.
class LetterboxBars {
public:
    // How bright the bars are next to the picture.
    static constexpr float kBrightness = 0.5f;

    LetterboxBars() = default;
    LetterboxBars(const LetterboxBars&) = delete;
    LetterboxBars& operator=(const LetterboxBars&) = delete;
    ~LetterboxBars();

    // Draws the bars around `view` into the window's framebuffer with the
    // interface program; nothing when the picture fills the window.
    void Draw(const GlRenderTarget& picture, const GlProgram& interface, const Letterbox& view, int windowWidth,
              int windowHeight);

private:
    static constexpr int kLevels = 5;
    void Shrink(const GlRenderTarget& picture);
    void Upload(const Letterbox& view, int windowWidth, int windowHeight);

    std::array<std::unique_ptr<GlRenderTarget>, kLevels> mLevels;
    int mLevelCount = 0;
    int mCopyWidth = 0, mCopyHeight = 0;  // the size of the copy's texture
    int mQuadCount = 0;
    std::uint32_t mTexture = 0, mArray = 0, mVertexBuffer = 0, mIndexBuffer = 0;
};

}  // namespace tw
