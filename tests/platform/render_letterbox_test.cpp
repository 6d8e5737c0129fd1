// The window a desktop player expects: the portrait picture keeps its aspect
// in a window of any shape, the bars beside it continuing its own edges (the
// backdrop, not a second colour), and the pointer read in the picture's pixels.
#include <array>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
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
