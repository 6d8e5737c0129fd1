// The keyboard as the game reads it from a window: the arrows and A/D turn, Enter
// (either one) and Space confirm, Escape backs out; F11 switches the full screen in
// the window itself, once per press, and reaches no game key.
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Window.h"
#include "support/EngineHarness.h"

using namespace tw;

namespace {
// A desktop window (not an offscreen run's) on SDL's offscreen driver, chosen by name.
class WindowKeys : public EngineHarness {};

TEST_F(WindowKeys, GameKeysReachInputAndF11SwitchesTheFullScreen) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    const std::unique_ptr<Window> window = Window::Open({540, 960, false, false, "keys"}, error);
    ASSERT_NE(window, nullptr) << error;
    auto key = [&](SDL_Keycode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = code;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        window->PollEvents();
        Input::BeginFrame();
    };
    auto downKeys = [] {
        std::string down;
        for (int k = 0; k < static_cast<int>(Key::Count); ++k)
            if (Input::GetKey(static_cast<Key>(k))) down += std::to_string(k) + " ";
        return down;
    };
    const struct {
        SDL_Keycode code;
        Key key;
    } cases[] = {{SDLK_LEFT, Key::Left},   {SDLK_a, Key::Left},       {SDLK_RIGHT, Key::Right},
                 {SDLK_d, Key::Right},     {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
                 {SDLK_SPACE, Key::Space}, {SDLK_ESCAPE, Key::Escape}};
    for (const auto& c : cases) {
        key(c.code, true);
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.code);
        EXPECT_EQ(downKeys(), std::to_string(static_cast<int>(c.key)) + " ") << SDL_GetKeyName(c.code);
        key(c.code, false);
        EXPECT_EQ(downKeys(), "") << SDL_GetKeyName(c.code);
    }
    ASSERT_TRUE(window->InNormalState());
    key(SDLK_F11, true);
    EXPECT_FALSE(window->InNormalState()) << "F11 goes to the full screen";
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    EXPECT_EQ(window->drawableWidth(), display.w) << "the window itself covers the display";
    EXPECT_EQ(window->drawableHeight(), display.h);
    const Letterbox full = Letterbox::Fit(display.w, display.h, 0.0f);
    EXPECT_EQ(Screen::width, full.width) << "the picture is laid out for the drawable it has";
    EXPECT_EQ(Screen::height, full.height);
    EXPECT_EQ(downKeys(), "");
    key(SDLK_F11, true, true);  // the key held: its repeats change nothing
    key(SDLK_F11, false);
    EXPECT_FALSE(window->InNormalState());
    key(SDLK_F11, true);
    key(SDLK_F11, false);
    EXPECT_TRUE(window->InNormalState()) << "and back to the window";
    EXPECT_EQ(window->drawableWidth(), 540) << "at its size before";
    EXPECT_EQ(window->drawableHeight(), 960);
    EXPECT_EQ(Screen::width, 540);
    EXPECT_EQ(Screen::height, 960);
}
}  // namespace
