/*
 * Links the command line options to the engine's display. Describe fills in the engine's
 * description before the engine is set up; the other methods look up the current display anew at
 * each call and do nothing, or report failure or nothing, when there is none. The only state kept
 * is a copy of the options. Pacing and the remembered placement concern a real window alone, while
 * Report covers every kind of surface.
 */
#include "app/RenderHost.h"

#include <thread>

#include "app/WindowMemory.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/Display.h"
#include "platform/render/GlRenderer.h"

namespace {
constexpr int kFallbackFrameRate = 60;
}  // namespace

RenderHost::RenderHost(const AppOptions& options) : _options(options) {}

// Saves nothing while the window is not in its normal state, so the placement stored earlier stays
// for the next run.
void RenderHost::RememberWindow() const {
    const tw::Display* display = tw::Engine::CurrentDisplay();
    const tw::Window* window = display ? display->window() : nullptr;
    if (display && display->kind() == tw::Display::Kind::Window && window->InNormalState())
        WindowMemory::Save(window->Placement());
}

void RenderHost::Describe(tw::EngineDesc& desc) const {
    // With both options given, noRender wins over headless.
    desc.surface = _options.noRender   ? tw::EngineDesc::Surface::Null
                   : _options.headless ? tw::EngineDesc::Surface::Offscreen
                                       : tw::EngineDesc::Surface::Window;
    desc.window.width = _options.windowWidth;
    desc.window.height = _options.windowHeight;
    desc.window.title = std::string("Tumblewick ") + TW_APP_VERSION;
    desc.window.api = _options.gl;
    // Offscreen too, so that a picture taken of a window's shape shows what the window would.
    desc.window.aspect = kPortraitAspect;
    if (desc.surface != tw::EngineDesc::Surface::Window) return;
    if (_options.windowGiven) return;
    // Captures nothing, so it does not depend on this host's lifetime. When no placement is
    // stored, the width and height set above stand and the position is left alone.
    desc.placeWindow = [](tw::Window::Options& window) {
        if (const auto last = WindowMemory::Load()) {
            window.width = last->width;
            window.height = last->height;
            window.position = tw::WindowPoint{last->x, last->y};
        }
    };
}

bool RenderHost::QuitRequested() const {
    const tw::Display* display = tw::Engine::CurrentDisplay();
    return display && display->window() && display->window()->quitRequested();
}

void RenderHost::SetDrawing(bool on) const {
    if (tw::Display* display = tw::Engine::CurrentDisplay()) display->SetDrawing(on);
}

// The deadline counts from the frame's start, so the work already done is part of the wait: at 60
// per second a frame has about 16.7 ms, and after 10 ms of work about 6.7 ms are slept. A frame
// that overran returns at once.
void RenderHost::Pace(std::chrono::steady_clock::time_point frameStart) const {
    const tw::Display* display = tw::Engine::CurrentDisplay();
    if (!display || display->kind() != tw::Display::Kind::Window) return;
    int rate = tw::Time::targetFrameRate;
    // Zero means no sleep here: with vsync on, presenting the frame already holds the rate.
    if (rate <= 0) rate = display->window()->vsync() ? 0 : kFallbackFrameRate;
    if (rate <= 0) return;
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(1.0 / rate)));
}

bool RenderHost::WriteScreenshot(const std::string& file) const {
    tw::PixelImage image;
    const tw::Display* display = tw::Engine::CurrentDisplay();
    if (!display || !display->ReadShown(image)) {
        tw::Log::Error("[RenderHost] WriteScreenshot(): no frame was drawn (a screenshot needs rendering)");
        return false;
    }
    if (!image.SavePng(file)) {
        tw::Log::Error("[RenderHost] WriteScreenshot(): cannot write " + file);
        return false;
    }
    return true;
}

// Without a display the result is a JSON null, not an object.
nlohmann::ordered_json RenderHost::Report() const {
    nlohmann::ordered_json j;
    const tw::Display* display = tw::Engine::CurrentDisplay();
    if (!display) return j;
    using Kind = tw::Display::Kind;
    const Kind kind = display->kind();
    j["backend"] = kind == Kind::Window ? "gl-window" : kind == Kind::Offscreen ? "gl-offscreen" : "null";
    // The GL keys are present only when the display has a GL renderer.
    if (const tw::GlRenderer* gl = display->gl()) {
        j["gl"] = tw::GlApiName(_options.gl);
        j["gl_version"] = gl->versionText();
        j["gl_renderer"] = gl->rendererName();
    }
    if (kind == Kind::Window) {
        const tw::Window* window = display->window();
        const tw::WindowPlacement placement = window->Placement();
        j["window"] = {{"x", placement.x},
                       {"y", placement.y},
                       {"width", placement.width},
                       {"height", placement.height},
                       {"title", window->title()}};
    }
    const tw::RenderStats& last = display->renderer().Stats();
    // Guards the mean: 1200 calls over 10 frames give 120, and a run that drew nothing gives 0.
    const long long frames = display->framesDrawn();
    j["draw_calls_per_frame"] = {
        {"mean", frames ? static_cast<double>(display->drawCallsTotal()) / static_cast<double>(frames) : 0.0},
        {"max", display->drawCallsMax()},
        {"last", last.drawCalls}};
    j["triangles_per_frame"] = {{"max", display->trianglesMax()}, {"last", last.triangles}};
    return j;
}
