#include "platform/render/Window.h"

#include <SDL.h>

#include <optional>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"

namespace tw {

namespace {
// The video system and the GL driver stay loaded once started: reopening a window
// is then cheap, and the driver's own allocations stay attributable to it.
bool StartVideo(bool offscreen, std::string& error) {
    // Only the first successful call chooses the driver; `offscreen` has no effect here
    // afterwards. A failure leaves the flag unset, so the next Open tries again.
    static bool started = false;
    if (started) return true;
    // The hint has to be set before the video system starts, and the override priority makes it
    // win over an SDL_VIDEODRIVER environment variable.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    started = true;
    return true;
}

// The first load picks the driver library for the kind of context asked for
// then; later contexts of either kind come from the same one.
bool LoadGl(std::string& error) {
    static bool loaded = false;
    if (loaded) return true;
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("cannot load OpenGL: ") + SDL_GetError();
        return false;
    }
    loaded = true;
    return true;
}

void AskForContext(GlApi api) {
    const bool es = api == GlApi::Es3;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
}

// The requested top-left when some display shows it, else centred.
WindowPoint PlaceOnADisplay(const std::optional<WindowPoint>& wanted) {
    const WindowPoint centred{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
    if (!wanted) return centred;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        const SDL_Point corner{wanted->x, wanted->y};
        // Only the corner is tested, and the right and bottom edges count as outside: on a lone
        // 1920-wide display at x 0, x 1919 is accepted while 1920 gets the centred place.
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) return *wanted;
    }
    return centred;
}

const char* ContextName(GlApi api) { return api == GlApi::Es3 ? "an OpenGL ES 3.0" : "an OpenGL 3.3 core"; }

// SDL falls back to its offscreen driver when there is no display; a window
// nobody can see is not what a windowed start asked for (unless chosen by name).
bool DisplayMissing(bool offscreen) {
    // Needs the video system running, since the current driver is null before that and would not
    // count as invisible.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    return !offscreen && invisible && !(chosen && *chosen);
}

// The desktop keys the game reads, by key code; the arrows and A/D both turn.
std::optional<Key> GameKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_LEFT:
    case SDLK_a: return Key::Left;
    case SDLK_RIGHT:
    case SDLK_d: return Key::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    default: return std::nullopt;
    }
}
}  // namespace

void Window::HandleKey(const SDL_KeyboardEvent& key) {
    // A held key counts as one press. F11 returns on press and release alike, so neither reaches
    // Input.
    if (key.repeat) return;
    if (key.keysym.sym == SDLK_F11) {
        if (key.state == SDL_PRESSED) ToggleFullscreen();
        return;
    }
    if (const auto game = GameKey(key.keysym.sym)) Input::PushKey(*game, key.state == SDL_PRESSED);
}

// The desktop's own full-screen mode needs a window manager to resize the window: without
// one the window kept its size while the picture was laid out for the screen's. The size
// is set here instead, so the window has it either way.
void Window::ToggleFullscreen() {
    if (mOffscreen) return;
    if (!mFullscreen) {
        SDL_Rect bounds;
        const int display = SDL_GetWindowDisplayIndex(mWindow);
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return;
        mWindowed = Placement();
        SDL_SetWindowBordered(mWindow, SDL_FALSE);
        SDL_SetWindowPosition(mWindow, bounds.x, bounds.y);
        SDL_SetWindowSize(mWindow, bounds.w, bounds.h);
    } else {
        SDL_SetWindowBordered(mWindow, SDL_TRUE);
        SDL_SetWindowSize(mWindow, mWindowed.width, mWindowed.height);
        SDL_SetWindowPosition(mWindow, mWindowed.x, mWindowed.y);
    }
    mFullscreen = !mFullscreen;
    UpdateSize();
}

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
    if (!StartVideo(options.offscreen, error)) return nullptr;
    if (DisplayMissing(options.offscreen)) {
        error = "no display to open a window on (use --headless to draw offscreen)";
        return nullptr;
    }
    AskForContext(options.api);
    if (!LoadGl(error)) return nullptr;
    std::unique_ptr<Window> window(new Window());
    window->mOffscreen = options.offscreen;
    window->mAspect = options.aspect;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Without one, frames are drawn into the renderer's own target only.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.depthBuffer ? 24 : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    const WindowPoint corner = PlaceOnADisplay(options.position);
    window->mWindow = SDL_CreateWindow(options.title.c_str(), corner.x, corner.y, options.width, options.height, flags);
    if (!window->mWindow) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->mContext = SDL_GL_CreateContext(window->mWindow);
    if (!window->mContext) {
        error = std::string("cannot create ") + ContextName(options.api) + " context: " + SDL_GetError();
        return nullptr;
    }
    window->mVsync = !options.offscreen && options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!window->mVsync) SDL_GL_SetSwapInterval(0);
    window->UpdateSize();
    return window;
}

Window::~Window() {
    // The context goes before its window; either may be null if Open failed part-way.
    if (mContext) SDL_GL_DeleteContext(mContext);
    if (mWindow) SDL_DestroyWindow(mWindow);
}

void* Window::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(mWindow, &mDrawableWidth, &mDrawableHeight);
    mView = Letterbox::Fit(mDrawableWidth, mDrawableHeight, mAspect);
    Screen::width = mView.width;
    Screen::height = mView.height;
}

WindowPlacement Window::Placement() const {
    WindowPlacement p;
    SDL_GetWindowPosition(mWindow, &p.x, &p.y);
    SDL_GetWindowSize(mWindow, &p.width, &p.height);
    return p;
}

std::string Window::title() const { return SDL_GetWindowTitle(mWindow); }

bool Window::InNormalState() const {
    const Uint32 unusual =
        SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
    return !mFullscreen && (SDL_GetWindowFlags(mWindow) & unusual) == 0;
}

void Window::Swap() { SDL_GL_SwapWindow(mWindow); }

void Window::PollEvents() {
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(mWindow, &windowWidth, &windowHeight);
    // Mouse events come in window points from the top-left; Input wants the
    // picture's pixels from its bottom-left.
    auto toScreen = [&](int x, int y) {
        const float sx = static_cast<float>(mDrawableWidth) / static_cast<float>(std::max(windowWidth, 1));
        const float sy = static_cast<float>(mDrawableHeight) / static_cast<float>(std::max(windowHeight, 1));
        return Vector2(static_cast<float>(x) * sx - static_cast<float>(mView.x),
                       static_cast<float>(mDrawableHeight) - static_cast<float>(y) * sy - static_cast<float>(mView.y));
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: mQuit = true; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) Input::PushDown(toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) Input::PushUp(toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION: Input::PushMove(toScreen(e.motion.x, e.motion.y)); break;
        case SDL_DROPFILE:
            if (e.drop.file) Input::PushDroppedFile(e.drop.file);
            SDL_free(e.drop.file);
            break;
        case SDL_MOUSEWHEEL:
            Input::PushWheel(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(e.key); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: mQuit = true; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::ApplicationFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: Engine::ApplicationFocus(false); break;
            // A page's tab hidden and shown again comes as HIDDEN and SHOWN: the same as minimising.
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                if (!mMinimised) Engine::ApplicationPause(true);
                mMinimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                if (mMinimised) Engine::ApplicationPause(false);
                mMinimised = false;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSize(); break;
            default: break;
            }
            break;
        default: break;
        }
    }
}

}  // namespace tw
