/*
 * Ties a window, its GL context and a renderer together for one of three kinds of output. Open
 * makes the window first, since the GL functions load from its context; Draw then renders,
 * presents and adds to the run's figures, and ReadShown reads the result back.
 */
#include "platform/render/Display.h"

#include <algorithm>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/render/GlRenderTarget.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"

namespace tw {

std::unique_ptr<Display> Display::Open(Kind kind, Window::Options options, std::string& error) {
    std::unique_ptr<Display> display(new Display);
    display->mKind = kind;
    if (kind == Kind::None) {
        display->mRenderer = std::make_unique<NullRenderer>();
        return display;
    }
    options.offscreen = kind == Kind::Offscreen;
    display->mWindow = Window::Open(options, error);
    if (!display->mWindow) return nullptr;
    GlRenderer::Options glOptions;
    glOptions.api = options.api;
    glOptions.drawInWindow = options.depthBuffer;
    auto gl = GlRenderer::Create(&Window::GetProcAddress, glOptions, error);
    if (!gl) return nullptr;
    // A second, non-owning pointer to the renderer, taken before the move below leaves gl empty;
    // it stays null for Kind::None.
    display->mGl = gl.get();
    Log::Info("[Display] drawing with " + gl->versionText() + " on " + gl->rendererName());
    display->mRenderer = std::move(gl);
    return display;
}

Display::~Display() {
    mRenderer.reset();  // GL objects go before their context
    mWindow.reset();
}

void Display::Draw() {
    if (!mDrawing) return;
    if (mGl) mGl->SetWindow(mWindow->view(), mWindow->drawableWidth(), mWindow->drawableHeight());
    mRenderer->Render(Screen::width, Screen::height);
    if (mGl) mGl->PresentToWindow();
    if (mKind == Kind::Window)
        mWindow->Swap();
    else
        mRenderer->Finish();
    const RenderStats& stats = mRenderer->Stats();
    ++mFrames;
    mDrawCallsTotal += stats.drawCalls;
    mDrawCallsMax = std::max(mDrawCallsMax, stats.drawCalls);
    mTrianglesMax = std::max(mTrianglesMax, stats.triangles);
}

bool Display::ReadShown(PixelImage& out) const {
    // Draw does not swap an offscreen window, so its surface still holds the presented frame;
    // before the first frame the renderer is asked instead.
    if (mKind != Kind::Offscreen || mFrames == 0) return mRenderer->ReadPixels(out);
    GlRenderTarget::ReadWindow(mWindow->drawableWidth(), mWindow->drawableHeight(), out);
    return true;
}

}  // namespace tw
