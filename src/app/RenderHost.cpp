#include "app/RenderHost.h"

#include <thread>

#include "app/WindowMemory.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"

namespace {
constexpr int kFallbackFrameRate = 60;
// The design canvas is 1080x1920: a window of another shape shows it with bars.
constexpr float kPortraitAspect = 1080.0f / 1920.0f;
}  // namespace

RenderHost::Mode RenderHost::ModeFor(const AppOptions& options) {
    if (options.noRender) return Mode::Null;
    return options.headless ? Mode::Offscreen : Mode::Window;
}

RenderHost::RenderHost(const AppOptions& options) : mMode(ModeFor(options)), mOptions(options) {}

RenderHost::~RenderHost() {
    tw::Engine::onRender = nullptr;
    tw::Engine::onInput = nullptr;
    mRenderer.reset();  // GL objects go before their context
    mWindow.reset();
}

void RenderHost::RememberWindow() const {
    if (mMode == Mode::Window && mWindow && mWindow->InNormalState()) WindowMemory::Save(mWindow->Placement());
}

tw::Window::Options RenderHost::WindowOptions() const {
    tw::Window::Options options;
    options.width = mOptions.windowWidth;
    options.height = mOptions.windowHeight;
    options.offscreen = mMode == Mode::Offscreen;
    options.title = std::string("Tumblewick ") + TW_APP_VERSION;
    options.api = mOptions.gl;
    if (mMode != Mode::Window) return options;
    options.aspect = kPortraitAspect;
    if (const auto last = WindowMemory::Load(); last && !mOptions.windowGiven) {
        options.width = last->width;
        options.height = last->height;
        options.position = tw::WindowPoint{last->x, last->y};
    }
    return options;
}

bool RenderHost::Open(std::string& error) {
    if (mMode == Mode::Null) {
        mRenderer = std::make_unique<tw::NullRenderer>();
    } else {
        mWindow = tw::Window::Open(WindowOptions(), error);
        if (!mWindow) return false;
        tw::GlRenderer::Options glOptions;
        glOptions.api = mOptions.gl;
        auto gl = tw::GlRenderer::Create(&tw::Window::GetProcAddress, glOptions, error);
        if (!gl) return false;
        mGl = gl.get();
        tw::Log::Info("[RenderHost] drawing with " + mGl->versionText() + " on " + mGl->rendererName());
        mRenderer = std::move(gl);
        tw::Engine::onInput = [this] { mWindow->PollEvents(); };
    }
    tw::Engine::onRender = [this] { RenderFrame(); };
    return true;
}

void RenderHost::RenderFrame() {
    if (!mDrawing) return;
    mRenderer->Render(tw::Screen::width, tw::Screen::height);
    if (mMode == Mode::Window) {
        mGl->PresentToWindow(mWindow->view(), mWindow->drawableWidth(), mWindow->drawableHeight());
        mWindow->Swap();
    } else {
        mRenderer->Finish();  // so that frame times include the drawing
    }
    const tw::RenderStats& stats = mRenderer->Stats();
    ++mFrames;
    mDrawCallsTotal += stats.drawCalls;
    mDrawCallsMax = std::max(mDrawCallsMax, stats.drawCalls);
    mTrianglesMax = std::max(mTrianglesMax, stats.triangles);
}

bool RenderHost::QuitRequested() const { return mWindow && mWindow->quitRequested(); }

void RenderHost::Pace(std::chrono::steady_clock::time_point frameStart) const {
    if (mMode != Mode::Window) return;
    int rate = tw::Time::targetFrameRate;
    if (rate <= 0) rate = mWindow->vsync() ? 0 : kFallbackFrameRate;
    if (rate <= 0) return;
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(1.0 / rate)));
}

bool RenderHost::WriteScreenshot(const std::string& file) const {
    tw::PixelImage image;
    if (!mRenderer || !mRenderer->ReadPixels(image)) {
        tw::Log::Error("[RenderHost] WriteScreenshot(): no frame was drawn (a screenshot needs rendering)");
        return false;
    }
    if (!image.SavePng(file)) {
        tw::Log::Error("[RenderHost] WriteScreenshot(): cannot write " + file);
        return false;
    }
    return true;
}

nlohmann::ordered_json RenderHost::Report() const {
    const char* backend = mMode == Mode::Window ? "gl-window" : mMode == Mode::Offscreen ? "gl-offscreen" : "null";
    nlohmann::ordered_json j;
    j["backend"] = backend;
    if (mGl) {
        j["gl"] = tw::GlApiName(mOptions.gl);
        j["gl_version"] = mGl->versionText();
        j["gl_renderer"] = mGl->rendererName();
    }
    if (mMode == Mode::Window) {
        const tw::WindowPlacement placement = mWindow->Placement();
        j["window"] = {{"x", placement.x},
                       {"y", placement.y},
                       {"width", placement.width},
                       {"height", placement.height},
                       {"title", mWindow->title()}};
    }
    const tw::RenderStats last = mRenderer ? mRenderer->Stats() : tw::RenderStats{};
    j["draw_calls_per_frame"] = {
        {"mean", mFrames ? static_cast<double>(mDrawCallsTotal) / static_cast<double>(mFrames) : 0.0},
        {"max", mDrawCallsMax},
        {"last", last.drawCalls}};
    j["triangles_per_frame"] = {{"max", mTrianglesMax}, {"last", last.triangles}};
    return j;
}
