#pragma once
#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"

#include "platform/render/Window.h"

namespace tw {
class Renderer;
class GlRenderer;
}  // namespace tw

// The game's drawing and window: a window with OpenGL (the default), an
// offscreen OpenGL surface (--headless), or no drawing (--no-render). Hooks
// the engine's input and render steps while it is open.
class RenderHost {
public:
    enum class Mode { Window, Offscreen, Null };
    static Mode ModeFor(const AppOptions& options);

    explicit RenderHost(const AppOptions& options);
    ~RenderHost();
    RenderHost(const RenderHost&) = delete;
    RenderHost& operator=(const RenderHost&) = delete;

    // Opens the window (at --window's size, else where the last windowed run
    // left it) and the renderer; false with a one-line reason when no GL context
    // of the kind asked for can be made.
    bool Open(std::string& error);
    bool QuitRequested() const;
    // Frames are drawn only while on (on at start); the last frame drawn stays for the screenshot.
    void SetDrawing(bool on) { mDrawing = on; }
    // Waits out the rest of a windowed frame to hold the target frame rate
    // (Time::targetFrameRate, else the display's refresh, else 60 per second).
    void Pace(std::chrono::steady_clock::time_point frameStart) const;
    // Writes the last frame drawn as a PNG; false when there is none or it cannot be written.
    bool WriteScreenshot(const std::string& file) const;
    // The render figures for the run report.
    nlohmann::ordered_json Report() const;
    // Stores the window's size and place for the next windowed run (the preference
    // store must still be open).
    void RememberWindow() const;

private:
    void RenderFrame();
    tw::Window::Options WindowOptions() const;

    Mode mMode;
    AppOptions mOptions;
    std::unique_ptr<tw::Window> mWindow;
    std::unique_ptr<tw::Renderer> mRenderer;
    tw::GlRenderer* mGl = nullptr;
    bool mDrawing = true;
    long long mFrames = 0;
    long long mDrawCallsTotal = 0;
    int mDrawCallsMax = 0;
    std::size_t mTrianglesMax = 0;
};
