// Draws real frames through the offscreen OpenGL back end (SDL's "offscreen"
// video driver with Mesa) and checks pixels at known places.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "support/GlSceneHarness.h"

using namespace tw;

namespace {
// The pixel positions in the tests are worked out for this size: (100, 60), for one, is the middle
// of the view.
constexpr int kWidth = 200;
constexpr int kHeight = 120;

// One window and renderer serve the whole suite. A test may replace both, so reach them through
// gGl each time and keep no pointer to either across tests.
SharedGl gGl;

// Both callbacks write to one list, so the order between focus and pause events can be checked
// too.
class FocusRecorder : public Component {
public:
    std::vector<std::string> events;
    void OnApplicationFocus(bool focus) override { events.push_back(focus ? "focus" : "blur"); }
    void OnApplicationPause(bool pause) override { events.push_back(pause ? "pause" : "resume"); }
};

class GlSmoke : public GlSceneHarness {
protected:
    GlSmoke() : GlSceneHarness(gGl, "GlSmoke") {}
    static void SetUpTestSuite() { gGl.Open(kWidth, kHeight, "smoke"); }
    static void TearDownTestSuite() { gGl.Close(); }
    // Queues a quad for the next Render, with (x, y) its lower left corner. The clip is x, y,
    // width and height and is copied, but the texture is kept by pointer and must live until that
    // Render.
    static void AddQuad(float x, float y, float w, float h, Color c, const Texture* t = nullptr, bool gray = false,
                        const Vector4* clip = nullptr) {
        Quad2D q;
        q.corners = {Vector2(x, y), Vector2(x + w, y), Vector2(x + w, y + h), Vector2(x, y + h)};
        q.color = c;
        q.texture = t;
        q.grayscale = gray;
        if (clip) {
            q.clipped = true;
            q.clip = *clip;
        }
        DrawList2D::Frame().Add(q);
    }
    // The pixel at screen point (x, y) from the bottom-left, in a top-down image.
    static const std::uint8_t* At(const PixelImage& image, float x, float y, int scale = 1) {
        // Rows are stored from the top, so y is flipped: in a picture 120 high, y 20 is row 99. At
        // scale 2 the height is 240 and the same point is row 199.
        return image.At(static_cast<int>(x) * scale, image.height - 1 - static_cast<int>(y) * scale);
    }
    Camera* TopDownCamera() {
        GameObject* o = GameObject::Create("Camera");
        o->transform()->SetLocalPosition(Vector3(0, 8, 0));
        o->transform()->SetLocalEulerAngles(Vector3(-90, 0, 0));  // looking down; screen up is world -Z
        Camera* camera = o->AddComponent<Camera>();
        camera->backgroundColor = Color(0, 0, 1, 1);
        return camera;
    }
    // The object points at the caller's mesh and material, so both must outlive every Render of
    // the scene.
    void Sector(const Mesh& mesh, Material& material, float yawDegrees) {
        GameObject* o = GameObject::Create("Sector");
        o->transform()->SetLocalEulerAngles(Vector3(0, yawDegrees, 0));
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        r->mesh = &mesh;
        r->material = &material;
    }
};

::testing::AssertionResult Near(const std::uint8_t* px, int r, int g, int b, int tolerance = 3) {
    // Each channel is compared by itself and alpha is left out. The tolerance takes up rounding,
    // such as 127 or 128 for a half.
    if (std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance && std::abs(px[2] - b) <= tolerance)
        return ::testing::AssertionSuccess();
    // Cast to int because a stream would print the bytes as characters.
    return ::testing::AssertionFailure() << "pixel (" << int(px[0]) << ", " << int(px[1]) << ", " << int(px[2])
                                         << ") is not near (" << r << ", " << g << ", " << b << ")";
}
}  // namespace

TEST_F(GlSmoke, DrawsRingSectorsWhereTheCameraPutsThemAndInterfaceQuadsOverThem) {
    Camera* camera = TopDownCamera();
    const auto mesh = MeshFactory::RingSector({0.45f, 2.1f, 60.0f, 0.3f});
    Material lit(ShaderKind::Lit, Color(0.9f, 0.1f, 0.2f, 1));
    Material flat(ShaderKind::Unlit, Color(0, 1, 0, 1));
    Sector(*mesh, lit, 0);     // yaw 0..60: +X and +Z
    Sector(*mesh, flat, 180);  // yaw 180..240: -X and -Z
    auto red = Texture::Solid(2, 2, 0xff0000ffu);
    const Vector4 clip(100, 0, 20, 120);
    AddQuad(10, 10, 20, 20, Color(1, 1, 0, 1));                          // opaque yellow
    AddQuad(40, 10, 20, 20, Color(1, 1, 1, 0.5f));                       // half white over the clear blue
    AddQuad(100, 10, 40, 20, Color(1, 1, 1, 1), nullptr, false, &clip);  // only x 100..120 shows
    AddQuad(160, 10, 20, 20, Color(1, 1, 1, 1), red.get(), true);        // red shown in gray

    gGl.renderer->Render(Screen::width, Screen::height);
    PixelImage image;
    ASSERT_TRUE(gGl.renderer->ReadPixels(image));
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    // 0.52 radians is about 30 degrees, the middle of a 60 degree sector, and 1.3 lies about
    // halfway between the radii 0.45 and 2.1. The second sector is turned by 180 degrees, so both
    // of its coordinates change sign.
    const Vector3 litMiddle = camera->WorldToScreenPoint(Vector3(std::sin(0.52f) * 1.3f, 0, std::cos(0.52f) * 1.3f));
    const Vector3 flatMiddle = camera->WorldToScreenPoint(Vector3(-std::sin(0.52f) * 1.3f, 0, -std::cos(0.52f) * 1.3f));
    EXPECT_GT(litMiddle.x, kWidth / 2);   // +X is to the right
    EXPECT_LT(litMiddle.y, kHeight / 2);  // +Z is down the screen
    const std::uint8_t* litPx = At(image, litMiddle.x, litMiddle.y);
    // Loose bounds, since lighting shifts the material's colour; the unlit sector is held to its
    // exact one.
    EXPECT_GT(litPx[0], 150);
    EXPECT_LT(litPx[1], 90);
    EXPECT_LT(litPx[2], 110);
    EXPECT_TRUE(Near(At(image, flatMiddle.x, flatMiddle.y), 0, 255, 0));
    EXPECT_TRUE(Near(At(image, 70, 100), 0, 0, 255));  // clear colour where nothing is drawn

    EXPECT_TRUE(Near(At(image, 20, 20), 255, 255, 0));
    // Half white over blue: red and green are 0.5 * 255, about 128, while blue is 0.5 + 0.5 and
    // stays full.
    EXPECT_TRUE(Near(At(image, 50, 20), 128, 128, 255));
    EXPECT_TRUE(Near(At(image, 110, 20), 255, 255, 255));
    // Inside the quad, which reaches x 140, but past the clip's end at 120.
    EXPECT_TRUE(Near(At(image, 130, 20), 0, 0, 255));
    // Gray by brightness: red counts for about 0.3 of 255, which is 76. A plain average would give
    // 85, outside the tolerance.
    EXPECT_TRUE(Near(At(image, 170, 20), 76, 76, 76));

    EXPECT_EQ(gGl.renderer->Stats().sceneBatches, 2);
    EXPECT_EQ(gGl.renderer->Stats().uiBatches, 4);  // the opaque yellow apart from the blended half white
    EXPECT_TRUE(DrawList2D::Frame().Quads().empty());

    // A changed texture is uploaded again.
    red->pixels.assign(red->pixels.size(), 255);
    // Tells the renderer that the pixels differ from those it uploaded. With the old red texture
    // the cyan tint would come out black, and only the new white one shows it as it is.
    ++red->version;
    AddQuad(160, 10, 20, 20, Color(0, 1, 1, 1), red.get());
    gGl.renderer->Render(Screen::width, Screen::height);
    ASSERT_TRUE(gGl.renderer->ReadPixels(image));
    EXPECT_TRUE(Near(At(image, 170, 20), 0, 255, 255));
    EXPECT_TRUE(Near(At(image, 20, 20), 0, 0, 255));  // last frame's quads are gone
}

TEST_F(GlSmoke, ScreenCaptureWritesTheFrameAtTwiceTheResolution) {
    TopDownCamera();
    // Only a request: the next Render takes the picture, and the file must be complete when it
    // returns, as the test reads it straight away.
    ScreenCapture::CaptureScreenshot(DataDir(), [](bool ok, const std::filesystem::path&) { EXPECT_TRUE(ok); });
    AddQuad(10, 10, 20, 20, Color(1, 0, 0, 1));
    const Vector4 clip(60, 60, 10, 10);
    AddQuad(50, 50, 40, 40, Color(0, 1, 0, 1), nullptr, false, &clip);
    gGl.renderer->Render(Screen::width, Screen::height);
    const auto picture = Texture::FromFile(DataDir() / ScreenCapture::kFileName);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width, kWidth * 2);
    ASSERT_EQ(picture->height, kHeight * 2);
    PixelImage image{picture->width, picture->height, picture->pixels};
    EXPECT_TRUE(Near(At(image, 20, 20, 2), 255, 0, 0));
    // Column 21 and row 21 from the bottom, one pixel inside the corner that doubling moves from
    // 10 to 20.
    EXPECT_TRUE(Near(image.At(2 * 10 + 1, image.height - 1 - 2 * 10 - 1), 255, 0, 0));  // the quad's corner, doubled
    // The clip covers 60 to 70, doubled 120 to 140. Point 65 becomes 130 and is inside; 75 becomes
    // 150, still on the quad but clipped away.
    EXPECT_TRUE(Near(At(image, 65, 65, 2), 0, 255, 0));
    EXPECT_TRUE(Near(At(image, 75, 65, 2), 0, 0, 255));  // outside the doubled clip
    EXPECT_TRUE(Near(At(image, 100, 100, 2), 0, 0, 255));
}

TEST_F(GlSmoke, BrokenMeshesAndTexturesAreSkippedNotRead) {
    TopDownCamera();
    auto broken = MeshFactory::Quad(20, 20);
    broken->indices.push_back(99999);  // out of range, and not a whole triangle
    broken->indices.push_back(0);
    broken->indices.push_back(1);
    broken->MarkChanged();
    Material green(ShaderKind::Unlit, Color(0, 1, 0, 1));
    GameObject* o = GameObject::Create("Broken");
    o->transform()->SetLocalEulerAngles(Vector3(-90, 0, 0));
    MeshRenderer* r = o->AddComponent<MeshRenderer>();
    r->mesh = broken.get();
    r->material = &green;
    auto shortTexture = Texture::Solid(8, 8, 0xff0000ffu);
    // 8 by 8 pixels of four bytes need 256, so an upload trusting the width and height would read
    // past the end.
    shortTexture->pixels.resize(10);
    AddQuad(10, 10, 20, 20, Color(1, 1, 0, 1), shortTexture.get());

    gGl.renderer->Render(Screen::width, Screen::height);
    PixelImage image;
    ASSERT_TRUE(gGl.renderer->ReadPixels(image));
    // The quad's own two triangles are still valid, yet the bad index rules out the whole mesh.
    EXPECT_TRUE(Near(At(image, 100, 60), 0, 0, 255));   // the broken mesh drew nothing
    EXPECT_TRUE(Near(At(image, 20, 20), 255, 255, 0));  // the short texture reads as white

    // Drops the three added indices and leaves the quad's two triangles. MarkChanged has to follow
    // each edit for the renderer to look at the mesh again.
    broken->indices.resize(6);
    broken->MarkChanged();
    gGl.renderer->Render(Screen::width, Screen::height);
    ASSERT_TRUE(gGl.renderer->ReadPixels(image));
    EXPECT_TRUE(Near(At(image, 100, 60), 0, 255, 0));  // mended, it is uploaded again and covers the view
}

TEST_F(GlSmoke, ANewContextUploadsAssetsAgain) {
    TopDownCamera();
    const auto mesh = MeshFactory::RingSector({0.45f, 2.1f, 90.0f, 0.3f});
    Material flat(ShaderKind::Unlit, Color(1, 0, 1, 1));
    Sector(*mesh, flat, 0);
    auto picture = Texture::Solid(2, 2, 0x00ff00ffu);
    // The same mesh, material and texture are drawn in both rounds, the second time with a new
    // window and renderer.
    for (int round = 0; round < 2; ++round) {
        AddQuad(10, 10, 20, 20, Color::White(), picture.get());
        gGl.renderer->Render(Screen::width, Screen::height);
        PixelImage image;
        ASSERT_TRUE(gGl.renderer->ReadPixels(image));
        EXPECT_TRUE(Near(At(image, 20, 20), 0, 255, 0)) << "round " << round;
        // Yaw 45 at a distance of about 1.41: the middle of the 90 degree sector and between its
        // radii.
        const Vector3 middle = Camera::main()->WorldToScreenPoint(Vector3(1.0f, 0, 1.0f));
        EXPECT_TRUE(Near(At(image, middle.x, middle.y), 255, 0, 255)) << "round " << round;
        // The GL names die with the context; the assets must not reuse them.
        gGl.renderer.reset();
        // The window goes second, so that the context outlives the renderer made on it.
        gGl.window.reset();
        gGl.window = Window::Open({kWidth, kHeight, true, false, "smoke"}, gGl.whyNot);
        ASSERT_NE(gGl.window, nullptr) << gGl.whyNot;
        // Also done after the last round, which leaves the suite a working renderer for the tests
        // that follow.
        gGl.renderer = GlRenderer::Create(&Window::GetProcAddress, {}, gGl.whyNot);
        ASSERT_NE(gGl.renderer, nullptr) << gGl.whyNot;
    }
}

TEST_F(GlSmoke, WindowFeedsTheMouseFromTheBottomLeftAndReportsFocusAndClose) {
    FocusRecorder* recorder = GameObject::Create("Recorder")->AddComponent<FocusRecorder>();
    // SDL copies the event into its queue, so one variable can be changed and pushed again. A
    // failing ASSERT in here leaves only the lambda, not the test.
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 30;
    down.button.y = 20;
    push(down);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    focus.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(focus);
    // Sent twice on purpose: a window already paused must not report a second pause. The repeated
    // SHOWN below checks the same for resume.
    focus.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(focus);
    focus.window.event = SDL_WINDOWEVENT_RESTORED;
    push(focus);
    // A page's tab hidden and shown again (the browser's SDL) is minimising by another name.
    focus.window.event = SDL_WINDOWEVENT_HIDDEN;
    push(focus);
    focus.window.event = SDL_WINDOWEVENT_SHOWN;
    push(focus);
    focus.window.event = SDL_WINDOWEVENT_SHOWN;
    push(focus);
    EXPECT_FALSE(gGl.window->quitRequested());
    gGl.window->PollEvents();
    // Polling only collects the press; beginning a frame is what makes it this frame's button
    // down.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts y from the top, so 20 down in a window 120 high is 100 from the bottom.
    EXPECT_EQ(Input::mousePosition(), Vector2(30, kHeight - 20));
    // Seven window events give five entries, as the two repeats are dropped. Losing focus alone is
    // a blur without a pause.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"blur", "pause", "resume", "pause", "resume"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    gGl.window->PollEvents();
    EXPECT_TRUE(gGl.window->quitRequested());
}
