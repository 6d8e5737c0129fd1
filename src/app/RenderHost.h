#pragma once
#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"

#include "platform/Engine.h"

// The desktop host of the game's drawing: what surface the engine opens (a window
// with OpenGL, the default; an offscreen OpenGL surface, --headless; or no drawing,
// --no-render), the window's size and place, the frame pacing, the screenshot and
// the render figures of the run report.
class RenderHost {
public:
    // The design canvas is 1080x1920: a window of another shape shows it with bars.
    static constexpr float kPortraitAspect = 1080.0f / 1920.0f;

    explicit RenderHost(const AppOptions& options);

    // The surface part of the engine's description: its kind, size, title and GL API;
    // a window keeps the portrait aspect and opens where the last windowed run left
    // it, unless --window gave the size.
    void Describe(tw::EngineDesc& desc) const;
    bool QuitRequested() const;
    // Frames are drawn only while on (on at start); the last frame drawn stays for the screenshot.
    void SetDrawing(bool on) const;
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
    AppOptions _options;
};
