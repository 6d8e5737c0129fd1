#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/render/GlApi.h"
#include "platform/render/Letterbox.h"

struct SDL_Window;
struct SDL_KeyboardEvent;

namespace tw {

struct WindowPoint {
    int x = 0, y = 0;
};

// A window's place on the desktop, in desktop points.
struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
};

// The SDL window with its OpenGL 3.3 core or OpenGL ES 3.0 context. Offscreen, it uses SDL's
// "offscreen" video driver (EGL with Mesa's software renderer; no display
// needed). The picture keeps its aspect in a window of any shape, centred with
// bars, at drawable (not window) resolution for a sharp high-DPI picture. It
// feeds mouse button 0 to Input (pixels from the bottom-left of the picture),
// keeps Screen::width/height equal to the picture's size, reports
// focus changes and minimising to the engine, and a close as a quit request.
// The keyboard's game keys and the mouse wheel go to Input as well.
class Window {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool offscreen = false;
        bool vsync = true;
        std::string title = "Tumblewick";
        GlApi api = GlApi::Core;
        // The picture's width over height; the drawable around it shows bars
        // (0: the picture fills the drawable, whatever its shape).
        float aspect = 0.0f;
        // Where the window's top-left goes, in desktop points; centred when
        // unset or when it lies on no display.
        std::optional<WindowPoint> position;
        // The window's own framebuffer gets a depth buffer, so that a picture that fills it
        // is drawn straight into it instead of being copied there: on a software renderer
        // (the browser's, or Mesa's on the desktop) the copy costs as much as the rest of an
        // empty frame.
        bool depthBuffer = true;
    };
    // Null, with a one-line reason in `error`, when no window or GL context can be made.
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending window event.
    void PollEvents();
    bool quitRequested() const { return mQuit; }
    void Swap();
    bool offscreen() const { return mOffscreen; }
    // True when swaps wait for the display's refresh.
    bool vsync() const { return mVsync; }
    int drawableWidth() const { return mDrawableWidth; }
    int drawableHeight() const { return mDrawableHeight; }
    // Where the picture goes in the drawable (its size is Screen::width/height).
    const Letterbox& view() const { return mView; }
    WindowPlacement Placement() const;
    std::string title() const;
    // False while fullscreen, maximised or minimised: not a size to open at again.
    bool InNormalState() const;
    // Between a window and the full screen (F11): a borderless window over the whole
    // display, which a desktop without a window manager honours as well, and back to
    // the window's size and place before.
    void ToggleFullscreen();
    // Entry points of the window's GL context.
    static void* GetProcAddress(const char* name);

private:
    Window() = default;
    void UpdateSize();
    // The game's keys to Input; F11 toggles the full screen.
    void HandleKey(const SDL_KeyboardEvent& key);
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    bool mOffscreen = false;
    bool mVsync = false;
    bool mQuit = false;
    bool mMinimised = false;
    bool mFullscreen = false;
    WindowPlacement mWindowed;  // where the window was before the full screen
    float mAspect = 0.0f;
    int mDrawableWidth = 0, mDrawableHeight = 0;
    Letterbox mView;
};

}  // namespace tw
