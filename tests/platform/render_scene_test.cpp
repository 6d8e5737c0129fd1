/*
 * Checks how scene objects, particles and interface quads become draw batches, and how cameras,
 * screen captures and asset loading behave around that. The fixture sets a fixed screen size,
 * loads an empty scene and owns the meshes and materials that the renderers point to. Tests build
 * objects with its helpers, then either build the batches directly and inspect their order, or run
 * a NullRenderer and read its counters. Interface quads pass through one shared frame list, which
 * rendering empties. Screen size, asset root and that list are global, so they are put back or
 * cleared after use.
 */
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SceneBatches.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"
#include "support/EngineHarness.h"

using namespace tw;

TEST(Material, CopiesAreIndependentOfTheOriginal) {
    Material original(ShaderKind::Lit, Color(1, 1, 1, 1));
    original.SetColor("_EmissionColor", Color(0.1f, 0.2f, 0.3f, 1));
    original.SetFloat("_TopLighten", 0.4f);
    original.mainTextureOffset = Vector2(0.25f, 0);

    Material copy(original);
    auto clone = original.Clone();
    // "_Color" is another way to reach the color member, so this write must show up in copy.color,
    // and reading the name must return the member.
    copy.SetColor("_Color", Color(1, 0, 0, 1));
    copy.SetColor("_EmissionColor", Color(0, 0, 0, 1));
    copy.SetFloat("_TopLighten", 0.9f);
    copy.mainTextureOffset.x = 0.5f;
    clone->color = Color(0, 0, 1, 0.5f);

    EXPECT_EQ(original.color, Color(1, 1, 1, 1));
    EXPECT_EQ(original.GetColor("_Color"), Color(1, 1, 1, 1));
    EXPECT_EQ(original.GetColor("_EmissionColor"), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(original.GetFloat("_TopLighten"), 0.4f);
    EXPECT_FLOAT_EQ(original.mainTextureOffset.x, 0.25f);
    EXPECT_EQ(copy.color, Color(1, 0, 0, 1));
    EXPECT_EQ(copy.GetColor("_Color"), copy.color);
    EXPECT_FLOAT_EQ(copy.GetFloat("_TopLighten"), 0.9f);
    EXPECT_EQ(clone->GetColor("_EmissionColor"), Color(0.1f, 0.2f, 0.3f, 1));
    // Clone's alpha of 0.5 is enough to make it transparent, though it kept the shader kind and
    // queue of its opaque source.
    EXPECT_TRUE(clone->IsTransparent());
    EXPECT_FALSE(original.IsTransparent());
    EXPECT_FALSE(original.HasColor("_Other"));
    // Reading a colour that was not set gives white, and HasColor is the way to tell that apart
    // from a stored white.
    EXPECT_EQ(original.GetColor("_Other"), Color::White());
}

namespace {
class RenderScene : public EngineHarness {
protected:
    // The screen size outlives a test, so it is saved before being changed. 540 by 960 gives the
    // aspect ratio 0.5625 and puts the screen centre at (270, 480), numbers that tests below use
    // directly.
    void SetUp() override {
        EngineHarness::SetUp();
        savedWidth = Screen::width;
        savedHeight = Screen::height;
        Screen::width = 540;
        Screen::height = 960;
        LoadScene("RenderScene", [] {});
    }
    // The frame list is shared between tests and its quads hold plain texture pointers, so
    // leftovers must not reach the next test. GoogleTest destroys the fixture's members after
    // this, so the meshes and materials still exist during the harness's own teardown.
    void TearDown() override {
        DrawList2D::Frame().Clear();
        EngineHarness::TearDown();
        Screen::width = savedWidth;
        Screen::height = savedHeight;
    }
    Camera* MakeCamera(Vector3 position, Vector3 euler) {
        GameObject* o = GameObject::Create("Camera");
        o->transform()->SetLocalPosition(position);
        o->transform()->SetLocalEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
    // The renderer gets plain pointers: mesh and material must outlive it, which is why the
    // fixture owns both.
    MeshRenderer* Shape(Transform* parent, const Mesh* mesh, Material* material, Vector3 position = Vector3(0),
                        Vector3 euler = Vector3(0)) {
        GameObject* o = GameObject::Create("Shape", parent);
        o->transform()->SetLocalPosition(position);
        o->transform()->SetLocalEulerAngles(euler);
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material = material;
        return r;
    }
    // The vector holds pointers to the materials, so those handed out stay valid when it grows.
    Material* MakeMaterial(ShaderKind kind, Color c, int queue = RenderQueue::Geometry) {
        materials.push_back(std::make_unique<Material>(kind, c));
        materials.back()->renderQueue = queue;
        return materials.back().get();
    }
    // Ten floors of eighteen pieces with a private white and red material per
    // floor, the pole, the ball and the backdrop, all in view.
    std::vector<GameObject*> BuildTower() {
        // Floors sit at y = 0, -3, down to -27, so -13.5 is the middle of the tower. With no
        // rotation a camera looks along -z, here from 60 units away.
        Camera* camera = MakeCamera(Vector3(0, -13.5f, 60), Vector3(0));
        camera->farClipPlane = 100;
        // As a child of the camera the backdrop stays 4.4 units in front of it, much nearer than
        // the tower. It ends up behind because of its Background queue, not its depth.
        Shape(camera->transform(), quad.get(),
              MakeMaterial(ShaderKind::Gradient, Color(0.4f, 0.6f, 1), RenderQueue::Background), Vector3(0, 0, -4.4f));
        std::vector<GameObject*> floors;
        GameObject* tower = GameObject::Create("Map");
        for (int f = 0; f < 10; ++f) {
            Material* white = MakeMaterial(ShaderKind::Lit, Color(0.97f, 0.96f, 0.95f));
            Material* red = MakeMaterial(ShaderKind::Lit, Color(0.93f, 0.12f, 0.33f));
            GameObject* floor = GameObject::Create("Floor", tower->transform());
            floor->transform()->SetLocalPosition(Vector3(0, -3.0f * static_cast<float>(f), 0));
            // Eighteen pieces at 20 degree steps close the circle of 360. Pieces 0, 4, 8, 12 and
            // 16 are red, the other thirteen white.
            for (int s = 0; s < 18; ++s)
                Shape(floor->transform(), piece.get(), s % 4 == 0 ? red : white, Vector3(0), Vector3(0, 20.0f * s, 0));
            floors.push_back(floor);
        }
        Shape(tower->transform(), pole.get(), MakeMaterial(ShaderKind::Lit, Color(0.1f, 0.8f, 0.8f)));
        Shape(nullptr, ball.get(), MakeMaterial(ShaderKind::Lit, Color(1, 0.8f, 0.2f)), Vector3(0, 1, 1.25f));
        return floors;
    }

    std::unique_ptr<Mesh> piece = MeshFactory::RingSector();
    std::unique_ptr<Mesh> pole = MeshFactory::Cylinder(0.35f, 30, 24);
    std::unique_ptr<Mesh> ball = MeshFactory::Sphere(0.3f);
    std::unique_ptr<Mesh> quad = MeshFactory::Quad(6, 6);
    std::vector<std::unique_ptr<Material>> materials;
    int savedWidth = 0, savedHeight = 0;
};
}  // namespace

TEST_F(RenderScene, AWholeTowerIsAHandfulOfInstancedDraws) {
    std::vector<GameObject*> floors = BuildTower();
    NullRenderer renderer;
    renderer.Render(Screen::width, Screen::height);
    const RenderStats all = renderer.Stats();
    // The 180 pieces use 20 different materials yet form one batch, because they share a mesh and
    // differ in colour alone. A private material per floor must not split the draw.
    EXPECT_EQ(all.sceneBatches, 4);  // backdrop, pieces, pole, ball
    EXPECT_EQ(all.drawCalls, 4);
    // 180 pieces plus the backdrop, the pole and the ball. The 2 in the triangle count below is
    // the backdrop quad.
    EXPECT_EQ(all.meshInstances, 183);
    EXPECT_EQ(all.triangles, 180 * piece->TriangleCount() + pole->TriangleCount() + ball->TriangleCount() + 2);

    // A fading floor is drawn after the solid ones, as one more batch.
    for (Transform* t : floors[0]->transform()->children())
        t->gameObject()->GetComponent<MeshRenderer>()->tint.a = 0.5f;
    // An inactive floor takes its 18 pieces out, and the disabled renderer on floor 8 takes out
    // one more, which leaves 164. The faded pieces still count, since a tint alpha of 0.5 moves
    // them to another batch without removing them.
    floors[9]->SetActive(false);
    floors[8]->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>()->SetEnabled(false);
    renderer.Render(Screen::width, Screen::height);
    EXPECT_EQ(renderer.Stats().sceneBatches, 5);
    EXPECT_EQ(renderer.Stats().meshInstances, 183 - 18 - 1);
}

TEST_F(RenderScene, BatchesKeepTheDrawOrderRules) {
    // Looking along -z from z = 10, a larger z is nearer. The see-through shapes below are 5, 15,
    // 14 and 9 units away and are added out of order, so the right result needs a sort.
    Camera* camera = MakeCamera(Vector3(0, 0, 10), Vector3(0));
    Material* solid = MakeMaterial(ShaderKind::Lit, Color::White());
    Material* glass = MakeMaterial(ShaderKind::Lit, Color(1, 1, 1, 0.5f));
    Material* backdrop = MakeMaterial(ShaderKind::Gradient, Color::White(), RenderQueue::Background);
    Material* lights = MakeMaterial(ShaderKind::Unlit, Color(1, 1, 1, 0.5f), RenderQueue::Background + 1);
    Shape(nullptr, ball.get(), glass, Vector3(0, 0, 5));   // near
    Shape(nullptr, ball.get(), glass, Vector3(0, 0, -5));  // far
    Shape(nullptr, ball.get(), glass, Vector3(0, 0, -4));  // next to the far one
    // Its different mesh lies between the near ball and the far pair, so the near ball cannot join
    // their draw without breaking the back to front order.
    Shape(nullptr, piece.get(), glass, Vector3(0, 0, 1));  // between
    Shape(nullptr, ball.get(), solid, Vector3(1, 0, 0));
    Shape(nullptr, piece.get(), solid, Vector3(0, 0, 0));
    Shape(nullptr, quad.get(), backdrop, Vector3(0, 0, -20));
    Shape(nullptr, quad.get(), lights, Vector3(0, 0, -19));
    Shape(nullptr, ball.get(), solid, Vector3(0, 0, 30));  // behind the camera: left out

    SceneBatches batches;
    ASSERT_TRUE(batches.Build(camera, 0.5625f));
    const auto& b = batches.batches();
    // The backdrop, two solid draws (ball and piece), the lights layer, and three see-through
    // draws: the far pair, the piece, the near ball.
    ASSERT_EQ(b.size(), 7u);
    EXPECT_TRUE(b[0].background && !b[0].transparent);
    EXPECT_FALSE(b[1].transparent || b[2].transparent || b[1].background || b[2].background);
    // The sum is checked because the order of the two solid draws is left open.
    EXPECT_EQ(b[1].count + b[2].count, 2u);
    // A see-through backdrop layer after the solid geometry (it shows only where the backdrop does).
    EXPECT_TRUE(b[3].background && b[3].transparent);
    // See-through surfaces back to front; neighbours of the same kind share a draw.
    auto z = [&](const DrawBatch& batch, std::uint32_t i) { return batches.instances()[batch.first + i].model[3].z; };
    for (std::size_t i = 4; i < 7; ++i) EXPECT_TRUE(b[i].transparent && !b[i].background);
    ASSERT_EQ(b[4].count, 2u);
    EXPECT_FLOAT_EQ(z(b[4], 0), -5.0f);
    EXPECT_FLOAT_EQ(z(b[4], 1), -4.0f);
    EXPECT_EQ(b[5].mesh, piece.get());
    EXPECT_FLOAT_EQ(z(b[6], 0), 5.0f);
    // Nine shapes were made, and instances that are culled take no slot.
    EXPECT_EQ(batches.instances().size(), 8u);  // the ball behind the camera is left out
    // Building without a camera must also drop the batches of the previous build, so that stale
    // ones are not drawn.
    EXPECT_FALSE(batches.Build(nullptr, 1.0f));
    EXPECT_TRUE(batches.batches().empty());
}

TEST_F(RenderScene, ParticleSystemsDrawOnceEachWithTheirMaterialColour) {
    Camera* camera = MakeCamera(Vector3(0, 0, 10), Vector3(0));
    Material* sparks = MakeMaterial(ShaderKind::Unlit, Color(1, 0.5f, 0, 1), RenderQueue::Transparent);
    for (int i = 0; i < 2; ++i) {
        GameObject* o = GameObject::Create("Burst");
        ParticleSystem* ps = o->AddComponent<ParticleSystem>();
        ps->material = sparks;
        // Emits 5 and then 6 particles, 11 in total. The systems share a material but still get a
        // batch apiece.
        ps->Emit(5 + i);
    }
    // A system with no live particles must not produce an empty batch.
    GameObject::Create("Idle")->AddComponent<ParticleSystem>();
    SceneBatches batches;
    batches.Build(camera, 1.0f);
    ASSERT_EQ(batches.batches().size(), 2u);
    EXPECT_EQ(batches.batches()[0].kind, DrawBatch::Kind::Particles);
    EXPECT_EQ(batches.batches()[0].count + batches.batches()[1].count, 11u);
    EXPECT_EQ(batches.batches()[0].tint, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(batches.billboards().size(), 11u);
}

TEST_F(RenderScene, InterfaceQuadsBatchWhileTextureGrayscaleAndClipStayTheSame) {
    NullRenderer renderer;
    auto icon = Texture::Solid(4, 4, 0xff0000ffu);
    // This is the same list the renderer reads, so the quads added here are what Render draws.
    DrawList2D& list = DrawList2D::Frame();
    auto add = [&](const Texture* t, bool gray, bool clipped) {
        Quad2D q;
        q.texture = t;
        q.grayscale = gray;
        q.clipped = clipped;
        // The rectangle is the same for all quads, so the clipped flag is what separates them.
        q.clip = Vector4(0, 0, 100, 100);
        list.Add(q);
    };
    add(nullptr, false, false);
    add(nullptr, false, false);
    add(icon.get(), false, false);
    add(icon.get(), false, false);
    add(icon.get(), true, false);
    add(icon.get(), true, true);
    add(icon.get(), true, true);
    add(nullptr, false, false);
    renderer.Render(Screen::width, Screen::height);
    // The runs are two plain, two icon, one gray, two gray and clipped, one plain. The last quad
    // looks like the first two but may not join them, since quads are painted in the order added.
    EXPECT_EQ(renderer.Stats().uiBatches, 5);
    EXPECT_EQ(renderer.Stats().uiQuads, 8);
    EXPECT_EQ(renderer.Stats().drawCalls, 5);  // no camera: no scene
    EXPECT_TRUE(list.Quads().empty());
}

// An opaque quad over the whole screen hides everything drawn before it: the quads
// under it and the scene are left out; a see-through, clipped, partly transparent
// or turned one hides nothing. Opaque quads batch apart from blended ones.
TEST_F(RenderScene, AnOpaqueQuadFillingTheScreenHidesWhatIsUnderIt) {
    BuildTower();
    auto holed = Texture::Solid(4, 4, 0xffffffffu);
    // Byte 3 is the alpha of the first pixel. One step below 255 in a single pixel is enough to
    // stop the texture counting as opaque.
    holed->pixels[3] = 254;
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    // Reaches one unit past the screen on all sides, so covering more than the screen counts as
    // filling it.
    const std::array<Vector2, 4> screen = {Vector2(-1, -1), Vector2(w + 1, -1), Vector2(w + 1, h + 1),
                                           Vector2(-1, h + 1)};
    // This diamond does cover the screen: its half sizes are 810 and 1440, and a screen corner
    // lies at 270/810 + 480/1440 = 0.67, inside the limit of 1. It is still expected to hide
    // nothing because its edges are not upright.
    const std::array<Vector2, 4> turned = {Vector2(w / 2, -h), Vector2(2 * w, h / 2), Vector2(w / 2, 2 * h),
                                           Vector2(-w, h / 2)};
    // When the cover hides, the quad under it is gone, leaving cover and glass: 2 batches. The
    // 0.99 cover blends together with the glass, and the turned one joins the opaque quad under
    // it, so both give 2. The holed texture and the clip flag each set the cover apart from its
    // neighbours, which gives 3.
    const struct {
        const char* what;
        float alpha;
        const Texture* texture;
        bool clipped;
        std::array<Vector2, 4> corners;
        bool hides;
        int batches;  // opaque and blended quads batch apart
    } cases[] = {
        {"opaque", 1.0f, nullptr, false, screen, true, 2},
        {"see-through colour", 0.99f, nullptr, false, screen, false, 2},
        {"texture with a see-through pixel", 1.0f, holed.get(), false, screen, false, 3},
        {"clipped", 1.0f, nullptr, true, screen, false, 3},
        {"turned", 1.0f, nullptr, false, turned, false, 2},
    };
    for (const auto& c : cases) {
        NullRenderer renderer;
        DrawList2D& list = DrawList2D::Frame();
        list.Add(Quad2D{});  // under the cover
        Quad2D cover;
        cover.corners = c.corners;
        cover.color = Color(1, 1, 1, c.alpha);
        cover.texture = c.texture;
        cover.clipped = c.clipped;
        cover.clip = Vector4(0, 0, w, h);
        list.Add(cover);
        Quad2D glass;  // over it, half see-through
        glass.color = Color(1, 1, 1, 0.5f);
        list.Add(glass);
        renderer.Render(Screen::width, Screen::height);
        const RenderStats stats = renderer.Stats();
        EXPECT_EQ(stats.uiQuads, c.hides ? 2 : 3) << c.what;
        // 4 is the batch count of the whole tower scene. A hiding cover must save the scene's
        // draws as well as the quads beneath it.
        EXPECT_EQ(stats.sceneBatches, c.hides ? 0 : 4) << c.what;
        EXPECT_EQ(stats.uiBatches, c.batches) << c.what;
    }
}

TEST_F(RenderScene, InterfaceListHoldsOneFrameEvenWithoutARenderer) {
    class Painter : public Component {
    public:
        void LateUpdate() override {
            DrawList2D::Frame().Add(Quad2D{});
            DrawList2D::Frame().Add(Quad2D{});
        }
    };
    GameObject::Create("Painter")->AddComponent<Painter>();
    // Five frames add ten quads. Two remaining means the list is emptied once per frame by the
    // engine's step, since no renderer exists here to do it.
    Step(5);
    EXPECT_EQ(DrawList2D::Frame().Quads().size(), 2u);
}

TEST_F(RenderScene, MainCameraIsTheFirstEnabledAndMapsScreenAndWorld) {
    Camera* first = MakeCamera(Vector3(0, 0, 0), Vector3(0));
    Camera* second = MakeCamera(Vector3(0, 5, 9.5f), Vector3(-35, 0, 0));
    EXPECT_EQ(Camera::main(), first);
    // The main camera is looked up again after the change, so disabling the first one hands over
    // to the second at once.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);

    const Vector3 ahead = second->transform()->position() + second->forward() * 7.0f;
    const Vector3 centre = second->WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 270.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-2f);
    // The z of a screen point is the distance ahead of the camera in world units, not a 0 to 1
    // depth. ScreenToWorldPoint needs it to get back to the same place.
    EXPECT_NEAR(centre.z, 7.0f, 1e-4f);

    const Vector3 target(1.2f, -3.0f, 0.5f);
    const Vector3 screen = second->WorldToScreenPoint(target);
    const Ray ray = second->ScreenPointToRay(Vector2(screen));
    // Projects the target onto the ray to get the nearest point on it, so the next check measures
    // how far the ray misses. The projection holds for a direction of length one.
    const float along = glm::dot(target - ray.origin, ray.direction);
    EXPECT_LT(glm::length(ray.GetPoint(along) - target), 1e-3f);
    EXPECT_LT(glm::length(second->ScreenToWorldPoint(screen) - target), 1e-3f);
    // Up the screen is up in the world for a level camera.
    EXPECT_GT(first->WorldToScreenPoint(Vector3(0, 1, -5)).y, 480.0f);
}

TEST_F(RenderScene, CapturesFailWithoutPixels) {
    std::vector<bool> results;
    // With no renderer the callback runs before CaptureScreenshot returns, so a caller must be
    // ready for it inside the call.
    ScreenCapture::CaptureScreenshot(DataDir(), [&](bool ok, const std::filesystem::path&) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>{false});  // no renderer at all
    // Once a renderer exists, the request is held until its next Render. The NullRenderer has no
    // pixels to give, so the answer is again false, but the callback still gets the intended path.
    NullRenderer renderer;
    ScreenCapture::CaptureScreenshot(DataDir(), [&](bool ok, const std::filesystem::path& file) {
        results.push_back(ok);
        EXPECT_EQ(file, DataDir() / "screenshot.png");
    });
    EXPECT_EQ(results.size(), 1u);  // waits for the frame
    renderer.Render(Screen::width, Screen::height);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "screenshot.png"));
}

TEST_F(RenderScene, AssetsLoadTexturesFromPicturesAndMaterialsFromCode) {
    const std::filesystem::path root = DataDir() / "assets";
    std::filesystem::create_directories(root / "Images");
    PixelImage picture;
    picture.width = 3;
    picture.height = 2;
    // 3 by 2 pixels at four bytes each make 24 bytes. The colours differ from pixel to pixel, so
    // swapped rows, columns or channels would show, and the last alpha of 128 shows whether alpha
    // survives.
    picture.pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255, 8, 8, 8, 255, 7, 7, 7, 128};
    ASSERT_TRUE(picture.SavePng(root / "Images" / "Icon Gem.png"));
    // The asset root is global. All loads run before it is restored, and the checks come after,
    // because a failed ASSERT leaves the function at once and would otherwise keep the test folder
    // as root for later tests.
    const std::filesystem::path savedRoot = Resources::AssetRoot();
    Resources::SetAssetRoot(root);
    int built = 0;
    RenderAssets::RegisterMaterial("Materials/TestRed", [&] {
        ++built;
        return std::make_unique<Material>(ShaderKind::Lit, Color(1, 0, 0, 1));
    });

    const Texture* texture = Resources::Load<Texture>("Images/Icon Gem");
    Material* red = Resources::Load<Material>("Materials/TestRed");
    const bool missingTexture = Resources::Load<Texture>("Images/None") == nullptr;
    const bool missingMaterial = Resources::Load<Material>("Materials/None") == nullptr;
    // A second load by the same name must give the same object without running the builder again,
    // so built stays at 1.
    Material* again = Resources::Load<Material>("Materials/TestRed");
    Resources::SetAssetRoot(savedRoot);

    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 3);
    EXPECT_EQ(texture->height, 2);
    EXPECT_EQ(texture->pixels, picture.pixels);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->color, Color(1, 0, 0, 1));
    EXPECT_EQ(again, red);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(missingTexture);
    EXPECT_TRUE(missingMaterial);
    // Comes last because texture and red are plain pointers to assets that Resources holds.
    Resources::UnloadAll();
}
