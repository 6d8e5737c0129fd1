// A layer of a mostly clear, repeating texture drawn only over its cover
// rectangles (SparseLayer) gives the picture of the whole quad blended, at any
// texture offset and scale; and the cover holds every texel that shows.
#include <cstdlib>
#include <memory>
#include <random>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SparseLayer.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCover.h"
#include "support/GlSceneHarness.h"

using namespace tw;

namespace {
// The picture is taller than wide, and kTile is the side of the square test texture, so a texel
// index is y * kTile + x in the helper and in the cover test alike.
constexpr int kWidth = 160;
constexpr int kHeight = 240;
constexpr int kTile = 64;

// One GL context serves the whole suite: SetUpTestSuite opens it, the fixture's constructor hands
// it to the harness, and Draw renders through it.
SharedGl gGl;

// A tile of a few soft spots, two of them across its edges, on clear.
std::unique_ptr<Texture> Spots() {
    // White with zero alpha. The spots below write the alpha byte alone, so the colour stays white
    // where filtering mixes a spot with the clear around it.
    auto t = Texture::Solid(kTile, kTile, 0xffffff00u);
    t->repeat = true;
    const int spots[][3] = {{10, 12, 6}, {40, 30, 9}, {62, 50, 5}, {30, 1, 4}, {44, 36, 7}};
    for (const auto& s : spots)
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x) {
                // The shorter way round the repeating tile. For the spot at x = 62, the texel x =
                // 1 is 61 away directly but 64 - 61 = 3 across the edge, so the spot continues on
                // the other side.
                const int dx = std::min(std::abs(x - s[0]), kTile - std::abs(x - s[0]));
                const int dy = std::min(std::abs(y - s[1]), kTile - std::abs(y - s[1]));
                // Full at the centre and falling with the squared distance to 0 at the radius.
                // With radius 6 and dx = 3, dy = 0 this gives 255 - 2295 / 36 = 192; beyond the
                // radius it is negative, hence the clamp to 0 below.
                const int a = 255 - 255 * (dx * dx + dy * dy) / (s[2] * s[2]);
                std::uint8_t& alpha = t->pixels[static_cast<std::size_t>(y * kTile + x) * 4 + 3];
                // The larger alpha wins, so a later spot never cuts into an earlier one where two
                // overlap, as those at (40, 30) and (44, 36) do.
                alpha = static_cast<std::uint8_t>(std::max<int>(alpha, std::max(a, 0)));
            }
    return t;
}

class SparseLayers : public GlSceneHarness {
protected:
    SparseLayers() : GlSceneHarness(gGl, "Sparse") {}
    static void SetUpTestSuite() { gGl.Open(kWidth, kHeight, "sparse"); }
    static void TearDownTestSuite() { gGl.Close(); }
    // A backdrop and the layer in front of it under a camera that sees part of the layer.
    MeshRenderer* Build(Material& backdrop, Material& layer) {
        GameObject* camera = GameObject::Create("Camera");
        camera->AddComponent<Camera>()->backgroundColor = Color(0, 0, 0, 1);
        // Hangs a quad below the camera, slightly off its axis, so its place in the picture
        // depends on the local position and scale alone.
        auto place = [&](const char* name, Material& material, float distance, float size) {
            GameObject* o = GameObject::Create(name, camera->transform());
            o->transform()->SetLocalPosition(Vector3(0.3f, -0.2f, -distance));
            o->transform()->SetLocalScale(Vector3(size, size, 1));
            auto* r = o->AddComponent<MeshRenderer>();
            r->mesh = mQuad.get();
            r->material = &material;
            return r;
        };
        // The backdrop is farther away and larger than the layer, so the layer has a varying
        // colour to blend with.
        place("Backdrop", backdrop, 4.4f, 12.0f);
        return place("Layer", layer, 4.2f, 3.0f);  // its edges are on the screen
    }
    PixelImage Draw() {
        Step();
        gGl.renderer->Render(Screen::width, Screen::height);
        PixelImage image;
        EXPECT_TRUE(gGl.renderer->ReadPixels(image));
        return image;
    }
    // The renderers hold this mesh by plain pointer, so the fixture owns it for the whole test.
    std::unique_ptr<Mesh> mQuad = MeshFactory::Quad();
};

// Works channel by channel, so a result of 1 means that no compared value is off by more than one
// step.
int LargestDifference(const PixelImage& a, const PixelImage& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        largest = std::max(largest, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return largest;
}
}  // namespace

// Each case is drawn twice, first as the plain quad and then through SparseLayer, and the two
// pictures are compared.
TEST_F(SparseLayers, DrawTheWholeQuadsPictureAtAnyOffsetAndScale) {
    const auto spots = Spots();
    Material backdrop(ShaderKind::Gradient, Color(0.2f, 0.4f, 0.9f, 1));
    backdrop.renderQueue = RenderQueue::Background;
    // A translucent layer makes overlapping rectangles visible: a texel drawn twice would be
    // blended twice.
    Material layer(ShaderKind::Unlit, Color(1, 1, 1, 0.6f));
    layer.renderQueue = RenderQueue::Background + 1;
    layer.mainTexture = spots.get();
    MeshRenderer* renderer = Build(backdrop, layer);
    auto* sparse = renderer->gameObject()->AddComponent<SparseLayer>();
    // Offsets beyond one tile and below zero make the cover wrap, and scales under 1 show only
    // part of a tile.
    const struct {
        Vector2 offset, scale;
    } cases[] = {{{0, 0}, {1, 1}},
                 {{0.37f, -2.81f}, {1.5f, 1.5f}},
                 {{13.9f, 7.25f}, {2.0f, 3.0f}},
                 {{-0.5f, 0.5f}, {0.4f, 0.7f}}};
    for (const auto& c : cases) {
        layer.mainTextureOffset = c.offset;
        layer.mainTextureScale = c.scale;
        // Detached, with the quad put back by hand, because the case before left the sparse mesh
        // in the renderer.
        sparse->renderer = nullptr;
        renderer->mesh = mQuad.get();
        const PixelImage whole = Draw();
        sparse->renderer = renderer;
        const PixelImage drawn = Draw();
        // Without this check the comparison could pass by drawing the quad both times.
        EXPECT_EQ(renderer->mesh, &sparse->mesh());
        EXPECT_LE(LargestDifference(whole, drawn), 1) << c.offset.x << ", " << c.offset.y;
        EXPECT_LT(sparse->mesh().TriangleCount(), 400u);
    }
}

TEST(TextureCovers, HoldEveryShownTexelAndItsFilteredReachWithoutOverlap) {
    const auto spots = Spots();
    const auto rects = TextureCover::Of(*spots, 8);
    // Counts how many rectangles hold each texel. Rectangles are half open: x1 and y1 are the
    // first column and row outside.
    std::vector<int> covered(kTile * kTile, 0);
    for (const auto& r : rects)
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) ++covered[static_cast<std::size_t>(y * kTile + x)];
    int area = 0;
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const int n = covered[static_cast<std::size_t>(y * kTile + x)];
            EXPECT_LE(n, 1) << x << ", " << y;
            area += n;
            // A clear texel asks for nothing, while a shown one needs its whole 3 by 3
            // neighbourhood. For a shown texel in row 0 the row above is (0 - 1 + 64) % 64 = 63.
            if (spots->pixels[static_cast<std::size_t>(y * kTile + x) * 4 + 3] == 0) continue;
            // A sample within a texel of a shown one is not clear: those texels are covered, wrapping round.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    EXPECT_EQ(covered[static_cast<std::size_t>(((y + dy + kTile) % kTile) * kTile +
                                                               (x + dx + kTile) % kTile)],
                              1)
                        << x + dx << ", " << y + dy;
        }
    // No texel counts twice, so area is the number of covered texels, and it must stay below 3072
    // of 4096.
    EXPECT_LT(area, kTile * kTile * 3 / 4);  // most of the clear tile is left out
    EXPECT_TRUE(TextureCover::Of(*Texture::Solid(16, 16, 0xffffff00u), 8).empty());
}
