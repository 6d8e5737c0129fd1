#pragma once
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_KeyboardEvent;

namespace tw {

// The SDL window with its OpenGL 3.3 core context. Offscreen, it uses SDL's
// "offscreen" video driver (EGL with Mesa's software renderer; no display
// needed). It feeds mouse button 0 to Input (pixels from the bottom-left of the
// drawable), keeps Screen::width/height equal to the drawable size, reports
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
    // Between a window and the desktop's full screen (F11).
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
    int mDrawableWidth = 0, mDrawableHeight = 0;
};

}  // namespace tw
