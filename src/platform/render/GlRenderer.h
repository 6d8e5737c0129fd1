#pragma once
#include <memory>
#include <string>

#include "platform/render/GlFunctions.h"
#include "platform/render/GlGpuCache.h"
#include "platform/render/GlRenderTarget.h"
#include "platform/render/GlShaderSet.h"
#include "platform/render/LetterboxBars.h"
#include "platform/render/Renderer.h"

namespace tw {

// Draws frames with OpenGL 3.3 core or OpenGL ES 3.0 (the subset both share) into an offscreen
// target, multisampled; the window shows a copy of it. A frame that fills a window with a depth
// buffer pixel for pixel, without multisampling, is drawn straight into it. Meshes are drawn
// instanced, one call per batch; particles one call per system; the interface
// one call per run of quads with the same texture, grayscale and clip.
class GlRenderer final : public Renderer {
public:
    struct Options {
        // Multisampling; kAutomatic picks 4 on a GPU and none on a software
        // rasteriser, where it would cost more than the whole frame otherwise.
        static constexpr int kAutomatic = -1;
        int samples = kAutomatic;
        // The kind of context that is current; its programs are compiled for it.
        GlApi api = GlApi::Core;
        // The window's framebuffer has a depth buffer: frames that fill it may be drawn there.
        bool drawInWindow = false;
    };
    // Needs a current GL context. Null, with a one-line reason in `error`, when
    // the context is older than the kind asked for (OpenGL 3.3, OpenGL ES 3.0),
    // lacks an entry point or a program does not build.
    static std::unique_ptr<GlRenderer> Create(gl::ProcLoader load, const Options& options, std::string& error);
    ~GlRenderer() override;
    // True when a context's GL_VERSION is of the kind asked for and at least its
    // version; else false with a one-line reason.
    static bool ContextIsRecentEnough(const std::string& versionText, GlApi api, std::string& error);

    bool ReadPixels(PixelImage& out) override;
    void Finish() override;
    // The window the next frames are shown in: where the picture goes in it and its size in
    // pixels (nothing set: frames go to the offscreen target).
    void SetWindow(const Letterbox& view, int windowWidth, int windowHeight);
    // Shows the last frame in the window (before the swap): unless it was drawn there, a
    // copy into the view, with a blurred, darkened copy of it in the bars beside it.
    void PresentToWindow();
    // The multisampling in use and whether the context draws in software.
    int samples() const { return mSamples; }
    bool softwareRasterizer() const { return mSoftware; }
    // The driver's GL_VERSION and GL_RENDERER strings.
    const std::string& versionText() const { return mVersionText; }
    const std::string& rendererName() const { return mRendererName; }

protected:
    void Draw(const Frame& frame) override;
    bool DrawImage(const Frame& frame, int scale, PixelImage& out) override;

private:
    GlRenderer() = default;
    bool Init(const Options& options, std::string& error);
    void DrawInto(GlRenderTarget& target, const Frame& frame, float uiScale);
    // Clears the bound framebuffer and draws the frame's scene and interface into it.
    void DrawFrame(const Frame& frame, float uiScale);
    // Whether a frame of this size is drawn straight into the window.
    bool FillsTheWindow(int width, int height) const;
    void DrawScene(const SceneBatches& scene);
    void DrawMeshBatch(const DrawBatch& batch);
    void DrawParticleBatch(const DrawBatch& batch);
    void DrawUi(const UiBatches& ui, int screenWidth, int screenHeight, float scale);
    void PrepareScenePrograms(const SceneBatches& scene);
    void SetBlendAndDepth(bool blend, bool depthTest, bool depthWrite);
    void Stream(std::uint32_t buffer, std::size_t& capacity, const void* data, std::size_t bytes);

    int mSamples = 0;
    bool mSoftware = false;
    bool mDrawInWindow = false;
    bool mDrewInWindow = false;  // the last frame
    Letterbox mView;
    int mWindowWidth = 0, mWindowHeight = 0;
    std::string mVersionText, mRendererName;
    GlShaderSet mShaders;
    std::unique_ptr<GlGpuCache> mCache;
    GlRenderTarget mScreen;
    LetterboxBars mBars;
    std::uint32_t mInstanceBuffer = 0, mBillboardBuffer = 0, mCornerBuffer = 0, mQuadIndexBuffer = 0;
    std::uint32_t mBillboardArray = 0, mUiArray = 0, mUiVertexBuffer = 0, mUiIndexBuffer = 0;
    std::size_t mInstanceCapacity = 0, mBillboardCapacity = 0, mUiVertexCapacity = 0, mUiIndexQuads = 0;
};

}  // namespace tw
