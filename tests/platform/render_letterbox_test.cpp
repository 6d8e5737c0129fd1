// The window a desktop player expects: the portrait picture keeps its aspect
// in a window of any shape, the bars beside it showing a blurred, darkened copy
// of it (no streaks of its edge pixels), and the pointer read in the picture's pixels.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/GlRenderTarget.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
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

using Pixel = std::array<std::uint8_t, 4>;

// A row of the window framebuffer, `y` pixels from the bottom.
std::vector<Pixel> WindowRow(int y) {
    std::vector<Pixel> row(kWidth);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, y, kWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    return row;
}
}  // namespace

TEST_F(LetterboxedWindow, ShowsThePictureBetweenDarkenedBlurredBarsWithoutStreaks) {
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
    renderer->SetWindow(window->view(), window->drawableWidth(), window->drawableHeight());
    renderer->Render(Screen::width, Screen::height);
    renderer->PresentToWindow();
    const Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    const std::vector<Pixel> low = WindowRow(30), high = WindowRow(90);
    EXPECT_EQ(high[100], green);  // the picture, sharp
    EXPECT_EQ(high[72], red);
    EXPECT_EQ(low[70], blue);
    for (const std::vector<Pixel>* row : {&low, &high}) {
        int copiesOfTheEdge = 0;
        for (int x = 0; x < kWidth; ++x) {
            if (x >= 70 && x < 130) continue;
            const Pixel p = (*row)[static_cast<std::size_t>(x)];
            const Pixel edge = (*row)[x < 70 ? 70u : 129u];
            copiesOfTheEdge += p == edge ? 1 : 0;
            // Darker than the picture (its colours are at full strength), yet not black.
            const int strongest = std::max({p[0], p[1], p[2]});
            EXPECT_LE(strongest, 160) << "x " << x;
            EXPECT_GE(strongest, 60) << "x " << x;
        }
        EXPECT_EQ(copiesOfTheEdge, 0);
    }
    // The lower left bar is blurred from blue at the window's edge into the red beside the picture.
    EXPECT_GT(low[0][2], low[0][0]);
    EXPECT_GT(low[69][0], low[69][2]);
    EXPECT_GT(high[0][0], 60);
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

namespace {
// An offscreen window of the picture's own shape: the picture fills it pixel for pixel.
class FilledWindow : public EngineHarness {
protected:
    static constexpr int kSide = 96;
    struct Shown {
        PixelImage beforePresenting, presented;
        Vector3 overlap;  // a screen point where the sectors overlap
    };
    // One frame of a scene where depth decides (the nearer of two overlapping sectors is
    // made first) with an interface quad over it, in a window with or without a depth
    // buffer of its own: the window's pixels after the frame was drawn and once presented.
    Shown DrawFrame(bool windowDepth) {
        std::string error;
        Window::Options options{kSide, kSide, true, false, "filled"};
        options.aspect = 1.0f;
        options.depthBuffer = windowDepth;
        auto window = Window::Open(options, error);
        EXPECT_NE(window, nullptr) << error;
        if (!window) return {};
        GlRenderer::Options glOptions;
        glOptions.drawInWindow = windowDepth;
        auto renderer = GlRenderer::Create(&Window::GetProcAddress, glOptions, error);
        EXPECT_NE(renderer, nullptr) << error;
        if (!renderer) return {};
        const auto mesh = MeshFactory::RingSector({0.2f, 2.5f, 90.0f, 0.3f});
        Material nearer(ShaderKind::Lit, Color(0.1f, 0.9f, 0.2f, 1)), farther(ShaderKind::Unlit, Color(1, 0, 0, 1));
        Shown shown;
        LoadScene("Filled", [&] {
            GameObject* camera = GameObject::Create("Camera");
            camera->transform()->SetLocalPosition(Vector3(0, 8, 0));
            camera->transform()->SetLocalEulerAngles(Vector3(-90, 0, 0));
            Camera* lens = camera->AddComponent<Camera>();
            lens->backgroundColor = Color(0, 0, 1, 1);
            shown.overlap = lens->WorldToScreenPoint(Vector3(1.2f, 0.5f, 0.5f));  // yaw 67 degrees
            for (auto [material, height, yaw] : {std::tuple{&nearer, 1.0f, 0.0f}, std::tuple{&farther, 0.0f, 45.0f}}) {
                GameObject* sector = GameObject::Create("Sector");
                sector->transform()->SetLocalPosition(Vector3(0, height, 0));
                sector->transform()->SetLocalEulerAngles(Vector3(0, yaw, 0));
                MeshRenderer* r = sector->AddComponent<MeshRenderer>();
                r->mesh = mesh.get();
                r->material = material;
            }
        });
        Quad2D q;
        q.corners = {Vector2(4, 4), Vector2(20, 4), Vector2(20, 20), Vector2(4, 20)};
        q.color = Color(1, 1, 0, 0.5f);
        DrawList2D::Frame().Add(q);
        renderer->SetWindow(window->view(), window->drawableWidth(), window->drawableHeight());
        renderer->Render(Screen::width, Screen::height);
        GlRenderTarget::ReadWindow(kSide, kSide, shown.beforePresenting);
        renderer->PresentToWindow();
        GlRenderTarget::ReadWindow(kSide, kSide, shown.presented);
        LoadScene("Empty", [] {});
        return shown;
    }
};
}  // namespace

TEST_F(FilledWindow, APictureThatFillsAWindowWithDepthIsDrawnStraightIntoItAndLooksTheSame) {
    const Shown copied = DrawFrame(false), straight = DrawFrame(true);
    ASSERT_EQ(straight.presented.width, kSide);
    ASSERT_EQ(copied.presented.width, kSide);
    EXPECT_TRUE(copied.beforePresenting.pixels != copied.presented.pixels) << "without depth the picture is copied in";
    EXPECT_TRUE(straight.beforePresenting.pixels == straight.presented.pixels) << "drawn there, nothing is copied";
    EXPECT_TRUE(straight.presented.pixels == copied.presented.pixels) << "the same picture either way";
    // Depth was kept: where the sectors overlap, the nearer green one shows.
    const std::uint8_t* p =
        straight.presented.At(static_cast<int>(straight.overlap.x), kSide - 1 - static_cast<int>(straight.overlap.y));
    EXPECT_GT(p[1], 100);
    EXPECT_LT(p[0], 100);
}
