// The window a desktop player expects: the portrait picture keeps its aspect
// in a window of any shape, the bars beside it continuing its own edges (the
// backdrop, not a second colour), the pointer read
// in the picture's pixels, and the last window size kept for the next start.
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/WindowMemory.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Window.h"
#include "support/EngineHarness.h"

using namespace tw;

TEST(Letterbox, FitsThePortraitPictureCentredWithEvenBars) {
    constexpr float kPortrait = 1080.0f / 1920.0f;
    const struct {
        int width, height;
        float aspect;
        Letterbox expected;
    } cases[] = {
        {540, 960, kPortrait, {0, 0, 540, 960}},      // the design shape fills the window
        {1080, 960, kPortrait, {270, 0, 540, 960}},   // wide: bars left and right
        {540, 1200, kPortrait, {0, 120, 540, 960}},   // tall: bars above and below
        {1081, 1920, kPortrait, {0, 0, 1080, 1920}},  // a pixel left over goes to the right
        {800, 600, 0.0f, {0, 0, 800, 600}},           // no aspect: the whole window
        {0, 0, kPortrait, {0, 0, 1, 1}},              // a collapsed window still has a pixel
    };
    for (const auto& c : cases) {
        const Letterbox box = Letterbox::Fit(c.width, c.height, c.aspect);
        EXPECT_EQ(box, c.expected) << c.width << "x" << c.height << " gave " << box.x << "," << box.y << " "
                                   << box.width << "x" << box.height;
    }
}

namespace {
// An offscreen window wider than the portrait picture.
constexpr int kWidth = 200, kHeight = 120;
constexpr float kAspect = 0.5f;  // a 60x120 picture at x 70

class LetterboxedWindow : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        std::string error;
        Window::Options options{kWidth, kHeight, true, false, "letterbox"};
        options.aspect = kAspect;
        window = Window::Open(options, error);
        ASSERT_NE(window, nullptr) << error;
        renderer = GlRenderer::Create(&Window::GetProcAddress, {}, error);
        ASSERT_NE(renderer, nullptr) << error;
    }
    void TearDown() override {
        DrawList2D::Frame().Clear();
        renderer.reset();
        window.reset();
        EngineHarness::TearDown();
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};

// The window framebuffer's pixel at (x, y) from the bottom-left.
std::array<std::uint8_t, 4> WindowPixel(int x, int y) {
    std::array<std::uint8_t, 4> px{};
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}
}  // namespace

TEST_F(LetterboxedWindow, ShowsThePictureBetweenBarsThatContinueItsEdges) {
    EXPECT_EQ(window->view(), (Letterbox{70, 0, 60, 120}));
    EXPECT_EQ(Screen::width, 60);
    EXPECT_EQ(Screen::height, 120);
    LoadScene("Letterbox", [] {
        GameObject* o = GameObject::Create("Camera");
        o->AddComponent<Camera>()->backgroundColor = Color(1, 0, 0, 1);
    });
    auto quad = [](float x0, float y0, float x1, float y1, Color c) {
        Quad2D q;
        q.corners = {Vector2(x0, y0), Vector2(x1, y0), Vector2(x1, y1), Vector2(x0, y1)};
        q.color = c;
        DrawList2D::Frame().Add(q);
    };
    quad(20, 0, 40, 120, Color(0, 1, 0, 1));  // green in the middle
    quad(0, 0, 5, 60, Color(0, 0, 1, 1));     // blue at the lower left edge
    renderer->Render(Screen::width, Screen::height);
    renderer->PresentToWindow(window->view(), window->drawableWidth(), window->drawableHeight());
    const std::array<std::uint8_t, 4> red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(WindowPixel(100, 60), green);  // the picture
    EXPECT_EQ(WindowPixel(72, 90), red);
    EXPECT_EQ(WindowPixel(10, 90), red);  // the left bar continues the left edge
    EXPECT_EQ(WindowPixel(10, 30), blue);
    EXPECT_EQ(WindowPixel(0, 0), blue);
    EXPECT_EQ(WindowPixel(190, 30), red);  // the right bar the right edge
    EXPECT_EQ(WindowPixel(199, 119), red);
}

TEST_F(LetterboxedWindow, ReadsThePointerInThePicturesPixels) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 80;  // 10 px into the picture
    down.button.y = 20;
    ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
    window->PollEvents();
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, kHeight - 20));
}

// The keyboard as the game reads it from a window: the arrows and A/D turn, Enter
// (either one) and Space confirm, Escape backs out; F11 switches the full screen in
// the window itself, once per press, and reaches no game key. The window is a
// desktop one (not an offscreen run's) on SDL's offscreen driver, chosen by name.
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
    EXPECT_EQ(Screen::width, window->drawableWidth()) << "the picture follows the screen's size";
    EXPECT_EQ(downKeys(), "");
    key(SDLK_F11, true, true);  // the key held: its repeats change nothing
    key(SDLK_F11, false);
    EXPECT_FALSE(window->InNormalState());
    key(SDLK_F11, true);
    key(SDLK_F11, false);
    EXPECT_TRUE(window->InNormalState()) << "and back to the window";
}

namespace {
namespace fs = std::filesystem;

// Windowed runs on a virtual X display, sharing one data folder.
class RememberedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tumblewick-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The render figures the run reports.
    nlohmann::json RunWindowed(const std::string& args) {
        const std::string command = "xvfb-run -a '" + std::string(TW_GAME_BINARY) + "' --frames 3 --data-dir '" +
                                    (dir / "data").string() + "' --report '" + (dir / "r.json").string() + "' " + args +
                                    " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::ifstream in(dir / "r.json");
        const auto render = nlohmann::json::parse(in)["render"];
        EXPECT_EQ(render["window"]["title"], std::string("Tumblewick ") + TW_APP_VERSION);
        return render;
    }
    static std::pair<int, int> Size(const nlohmann::json& render) {
        return {render["window"]["width"].get<int>(), render["window"]["height"].get<int>()};
    }
    fs::path dir;
};
}  // namespace

// The title names the version, as --version does; an OpenGL ES 3.0 context
// works in a window as well as offscreen.
TEST_F(RememberedWindow, OpensAtTheLastSizeUnlessTheCommandLineSaysOtherwise) {
    ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0) << "xvfb-run is missing (scripts/bootstrap)";
    EXPECT_EQ(Size(RunWindowed("")), std::make_pair(540, 960));  // the first start
    EXPECT_EQ(Size(RunWindowed("--window 420x700")), std::make_pair(420, 700));
    const auto es = RunWindowed("--gl es3");
    EXPECT_EQ(Size(es), std::make_pair(420, 700));
    EXPECT_EQ(es["backend"], "gl-window");
    EXPECT_EQ(es["gl_version"].get<std::string>().rfind("OpenGL ES 3", 0), 0u) << es["gl_version"];
    EXPECT_EQ(Size(RunWindowed("--window 540x960")), std::make_pair(540, 960));
}

// A place saved by an earlier run is used when a display shows it; one off
// every display (a monitor since unplugged) gives a centred window.
TEST_F(RememberedWindow, OpensWhereItWasLeftWhenThatIsOnADisplay) {
    ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0) << "xvfb-run is missing (scripts/bootstrap)";
    auto leave = [&](int x, int y) {
        fs::create_directories(dir / "data");
        ASSERT_TRUE(tw::Preferences::Open(dir / "data" / "prefs.sqlite"));
        WindowMemory::Save({x, y, 300, 400});
        tw::Preferences::Close();
    };
    leave(30, 12);
    const auto placed = RunWindowed("")["window"];
    EXPECT_EQ(placed["x"], 30);
    EXPECT_EQ(placed["y"], 12);
    EXPECT_EQ(placed["width"], 300);
    leave(100000, 40);
    const auto centred = RunWindowed("")["window"];
    EXPECT_NE(centred["x"], 100000);
    EXPECT_GE(centred["x"].get<int>(), 0);
    EXPECT_EQ(centred["height"], 400);
}
