#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"

namespace tw {

class Renderer;
class GlRenderer;

// What the engine draws each frame on: a window with OpenGL, an offscreen OpenGL
// surface, or nothing (the null renderer, which counts the same figures). It draws
// and presents the frame in the engine's render step and keeps the figures a run
// reports.
class Display {
public:
    enum class Kind { None, Offscreen, Window };

    // Null, with a one-line reason in `error`, when no window or GL context of the kind
    // asked for can be made. `options.offscreen` follows `kind`.
    static std::unique_ptr<Display> Open(Kind kind, Window::Options options, std::string& error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Draws the frame at the screen size and presents it between the bars, then shows
    // it (a window) or waits for it (offscreen, so frame times include the drawing).
    void Draw();
    // The last frame as the window shows it, the bars beside the picture included
    // (offscreen); a window's shown frame is gone after the swap, so there the picture
    // alone. False when nothing was drawn.
    bool ReadShown(PixelImage& out) const;
    // Frames are drawn only while on (on when opened); the last frame drawn stays for a screenshot.
    void SetDrawing(bool on) { mDrawing = on; }

    Kind kind() const { return mKind; }
    // Null unless the kind is Window or Offscreen (None: the null renderer).
    Window* window() const { return mWindow.get(); }
    GlRenderer* gl() const { return mGl; }
    Renderer& renderer() const { return *mRenderer; }

    long long framesDrawn() const { return mFrames; }
    long long drawCallsTotal() const { return mDrawCallsTotal; }
    int drawCallsMax() const { return mDrawCallsMax; }
    std::size_t trianglesMax() const { return mTrianglesMax; }

private:
    Display() = default;

    Kind mKind = Kind::None;
    std::unique_ptr<Window> mWindow;
    std::unique_ptr<Renderer> mRenderer;
    GlRenderer* mGl = nullptr;
    bool mDrawing = true;
    long long mFrames = 0;
    long long mDrawCallsTotal = 0;
    int mDrawCallsMax = 0;
    std::size_t mTrianglesMax = 0;
};

}  // namespace tw
