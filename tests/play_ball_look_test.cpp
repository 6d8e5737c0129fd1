// The ball in play as a player sees it, drawn offscreen through the game's own templates,
// meshes, materials and lighting: it wears the pattern of its shop picture, and in every
// colour theme it stands out from the pole and the floors around it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authored/PlayTemplates.h"
#include "authored/TowerLook.h"
#include "authored/TowerMeshes.h"
#include "config/HtmlColor.h"
#include "config/PlayConstants.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "support/EngineHarness.h"
#include "support/SharedGl.h"

using namespace tw;

namespace {
constexpr int kBalls = PlayConstants::BallCount;
constexpr float kViewYaw = TowerLook::kViewYawDegrees;
// Pixels per world unit at the ball in the default 540x960 window.
const float kGameDensity = 960.0f / (2.0f *
                                     std::hypot(TowerLook::kCameraHeight - TowerLook::kBallRadius,
                                                TowerLook::kCameraDistance - TowerLook::kBallRingRadius) *
                                     std::tan(TowerLook::kFieldOfView * 0.5f * Mathf::Deg2Rad));

SharedGl gGl;

struct Theme {
    Color backdrop, pole, safe, deadly;
};

// The shipped colour themes, one a row: background, pole, ui, safe, deadly.
std::vector<Theme> ShippedThemes() {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/assets/Configs/color.csv");
    std::vector<Theme> themes;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<Color> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(HtmlColor::Parse("#" + cell).value_or(Color::Black()));
        if (cells.size() >= 5) themes.push_back({cells[0], cells[1], cells[3], cells[4]});
    }
    return themes;
}

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const std::uint8_t* p) {
    return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}
// How far apart two luminances read, 1 (the same) to 21 (black on white).
double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

class BallLook : public EngineHarness {
protected:
    static void SetUpTestSuite() { gGl.Open(64, 64, "ball look"); }
    static void TearDownTestSuite() { gGl.Close(); }
    void SetUp() override {
        if (!gGl.ReadyOrSkip()) return;
        EngineHarness::SetUp();
        Resources::SetAssetRoot(std::string(TW_SOURCE_DIR) + "/assets");
        RenderAssets::RegisterLoaders();
        TowerLook::RegisterMaterials();
        PlayTemplates::Register();
        LoadScene("BallLook", [] {});
    }

    // A camera where the game's stands for a ball resting at `ballBase`, aimed at the ball,
    // with a field of view that gives `density` pixels per world unit at the ball.
    static Camera* AimAtBall(Vector3 ballBase, float density, int height, Color backdrop) {
        const float yaw = kViewYaw * Mathf::Deg2Rad;
        const Vector3 side(std::sin(yaw), 0, std::cos(yaw));
        const Vector3 eye = side * TowerLook::kCameraDistance + Vector3(0, ballBase.y + TowerLook::kCameraHeight, 0);
        const Vector3 centre = ballBase + Vector3(0, TowerLook::kBallRadius, 0);
        GameObject* object = GameObject::Create("Camera");
        object->transform()->SetPosition(eye);
        const Vector3 toBall = centre - eye;
        const float pitch = std::atan2(-toBall.y, std::hypot(toBall.x, toBall.z)) * Mathf::Rad2Deg;
        object->transform()->SetEulerAngles(Vector3(-pitch, kViewYaw, 0));
        auto* camera = object->AddComponent<Camera>();
        camera->fieldOfView =
            2.0f * std::atan(static_cast<float>(height) / (2.0f * density * glm::length(toBall))) * Mathf::Rad2Deg;
        camera->backgroundColor = backdrop;
        camera->farClipPlane = TowerLook::kFarClip;
        TowerLook::ApplyLighting(backdrop);
        return camera;
    }
    static Vector3 BallBase(float height) {
        const float yaw = kViewYaw * Mathf::Deg2Rad;
        return Vector3(std::sin(yaw), 0, std::cos(yaw)) * TowerLook::kBallRingRadius + Vector3(0, height, 0);
    }
    static GameObject* PlaceBall(int id, Vector3 base) {
        GameObject* ball = Instantiate(Resources::Load<Prefab>(PlayConstants::BallPath(id)));
        ball->transform()->SetPosition(base);
        return ball;
    }
    static PixelImage Draw(int width, int height) {
        Screen::width = width;
        Screen::height = height;
        gGl.renderer->Render(width, height);
        PixelImage image;
        EXPECT_TRUE(gGl.renderer->ReadPixels(image));
        return image;
    }
    Material* Themed(const char* path, Color color) {
        materials.push_back(std::make_unique<Material>(*Resources::Load<Material>(path)));
        materials.back()->color = color;
        return materials.back().get();
    }
    // The pole and four floors of a tower in `theme`, each floor with a gap and a deadly slot
    // in other places, so that the pole, safe and deadly slots and the backdrop all lie around
    // the ball somewhere.
    void BuildTower(const Theme& theme) {
        Material* pole = Themed("Materials/Cylinder", theme.pole);
        Material* safe = Themed("Materials/White", theme.safe);
        Material* deadly = Themed("Materials/Red", theme.deadly);
        auto* poleRenderer = GameObject::Create("Pole")->AddComponent<MeshRenderer>();
        poleRenderer->mesh = &TowerMeshes::Pole();
        poleRenderer->material = pole;
        poleRenderer->transform()->SetLocalScale(Vector3(1, 40, 1));
        for (int floor = 0; floor < 4; ++floor)
            for (int slot = 0; slot < TowerLook::kSlots; ++slot) {
                const int place = (slot + floor * 5) % TowerLook::kSlots;
                if (place == 2 || place == 3) continue;  // the gap
                auto* piece = GameObject::Create("Piece")->AddComponent<MeshRenderer>();
                piece->mesh = &TowerMeshes::Piece();
                piece->material = place == 1 || place == 16 || place == 17 ? deadly : safe;
                piece->transform()->SetPosition(Vector3(0, -TowerLook::kFloorHeight * static_cast<float>(floor), 0));
                piece->transform()->SetEulerAngles(Vector3(0, TowerLook::kSlotDegrees * static_cast<float>(slot), 0));
            }
    }
    std::vector<std::unique_ptr<Material>> materials;
};

// ---- the pattern --------------------------------------------------------------------

constexpr int kGrid = 8;
constexpr float kInner = 0.7f;  // the share of the radius compared, clear of the rim
using Cells = std::vector<std::array<double, 3>>;

// Mean colours of a grid over the inner disc of a ball centred at (cx, cy) with radius r in
// pixels, over mid grey where the picture is see-through, scaled so the cells' mean
// luminance is 1 (the picture and the scene light the ball differently).
Cells SampleDisc(const std::uint8_t* (*pixel)(const void*, int, int), const void* image, float cx, float cy, float r) {
    Cells cells;
    const float cell = 2.0f * kInner * r / kGrid;
    double total = 0;
    for (int gy = 0; gy < kGrid; ++gy)
        for (int gx = 0; gx < kGrid; ++gx) {
            const float x0 = cx - kInner * r + cell * static_cast<float>(gx);
            const float y0 = cy - kInner * r + cell * static_cast<float>(gy);
            if (std::hypot(x0 + cell * 0.5f - cx, y0 + cell * 0.5f - cy) > kInner * r) continue;
            std::array<double, 3> sum{};
            int count = 0;
            for (int y = static_cast<int>(y0); y < static_cast<int>(y0 + cell); ++y)
                for (int x = static_cast<int>(x0); x < static_cast<int>(x0 + cell); ++x) {
                    const std::uint8_t* p = pixel(image, x, y);
                    const double a = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) sum[c] += (p[c] * a + 128.0 * (1.0 - a)) / 255.0;
                    ++count;
                }
            for (double& s : sum) s /= std::max(count, 1);
            total += 0.2126 * sum[0] + 0.7152 * sum[1] + 0.0722 * sum[2];
            cells.push_back(sum);
        }
    const double mean = std::max(total / static_cast<double>(cells.size()), 1e-3);
    for (auto& c : cells)
        for (double& v : c) v /= mean;
    return cells;
}

double Distance(const Cells& a, const Cells& b) {
    double sum = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        sum += std::hypot(a[i][0] - b[i][0], a[i][1] - b[i][1], a[i][2] - b[i][2]);
    return sum / static_cast<double>(std::min(a.size(), b.size()));
}

const std::uint8_t* TexturePixel(const void* image, int x, int y) {
    const auto* t = static_cast<const Texture*>(image);
    return &t->pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t->width) + static_cast<std::size_t>(x)) *
                      4];
}
const std::uint8_t* FramePixel(const void* image, int x, int y) {
    return static_cast<const PixelImage*>(image)->At(x, y);
}

// The shop picture's ball: centred, its radius read down the middle column to the first
// mostly opaque pixel (a planet's ring and a glow lie beside the ball, not above it).
Cells PictureCells(const Texture& picture) {
    const int middle = picture.width / 2;
    int top = 0;
    while (top < middle && TexturePixel(&picture, middle, top)[3] < 160) ++top;
    return SampleDisc(&TexturePixel, &picture, static_cast<float>(middle), static_cast<float>(picture.height / 2),
                      static_cast<float>(picture.height / 2 - top));
}

TEST_F(BallLook, EveryBallInPlayWearsThePatternOfItsShopPicture) {
    constexpr int kSize = 128;
    constexpr float kRadius = 48.0f;  // pixels
    std::vector<Cells> pictures, played;
    for (int id = 1; id <= kBalls; ++id) {
        const auto* picture = Resources::Load<Texture>("Images/Ball " + std::to_string(id));
        ASSERT_NE(picture, nullptr) << id;
        pictures.push_back(PictureCells(*picture));
    }
    const Vector3 base = BallBase(0);
    AimAtBall(base, kRadius / TowerLook::kBallRadius, kSize, Color(0.5f, 0.5f, 0.5f, 1));
    for (int id = 1; id <= kBalls; ++id) {
        GameObject* ball = PlaceBall(id, base);
        const PixelImage frame = Draw(kSize, kSize);
        played.push_back(SampleDisc(&FramePixel, &frame, kSize * 0.5f, kSize * 0.5f, kRadius));
        tw::Destroy(ball);
        Step();
    }
    for (int id = 1; id <= kBalls; ++id) {
        const auto& mine = played[static_cast<std::size_t>(id - 1)];
        const double own = Distance(mine, pictures[static_cast<std::size_t>(id - 1)]);
        for (int other = 1; other <= kBalls; ++other) {
            if (other == id) continue;
            EXPECT_LT(own, Distance(mine, pictures[static_cast<std::size_t>(other - 1)]))
                << "ball " << id << " in play looks more like the picture of ball " << other;
        }
    }
}

// ---- standing out -----------------------------------------------------------------

constexpr int kSectors = 16;
constexpr int kRings = 4;  // one-pixel rings on either side of the ball's outline
constexpr double kMinContrast = 3.0;

// The ball's silhouette is the pixels of `with` that differ from `without` (the same view with
// the ball hidden). Around the ball, in each sector, the pixels just outside it are compared
// with each one-pixel ring just inside it: the sector's contrast is the strongest luminance
// contrast between what lies around the ball and one of the ball's outer rings. The least of
// the sectors.
double EdgeContrast(const PixelImage& with, const PixelImage& without) {
    const int w = with.width, h = with.height;
    std::vector<bool> differs(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t *a = with.At(x, y), *b = without.At(x, y);
            differs[static_cast<std::size_t>(y * w + x)] =
                std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24;
        }
    // The silhouette is filled: where the ball's own colour matches what lies behind it, it
    // is still the ball. Everything the frame's border reaches without crossing it is not.
    std::vector<bool> ball(static_cast<std::size_t>(w * h), true);
    std::vector<std::pair<int, int>> open;
    for (int x = 0; x < w; ++x) open.insert(open.end(), {{x, 0}, {x, h - 1}});
    for (int y = 0; y < h; ++y) open.insert(open.end(), {{0, y}, {w - 1, y}});
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        const std::size_t i = static_cast<std::size_t>(y * w + x);
        if (!ball[i] || differs[i]) continue;
        ball[i] = false;
        open.insert(open.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    double cx = 0, cy = 0;
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (ball[static_cast<std::size_t>(y * w + x)]) cx += x, cy += y, ++count;
    if (count == 0) return 0;
    cx /= count;
    cy /= count;
    // In whole pixels, from each pixel to the nearest one on the other side of the silhouette.
    auto across = [&](int x, int y) {
        const bool inside = ball[static_cast<std::size_t>(y * w + x)];
        double best = kRings + 1;
        for (int dy = -kRings; dy <= kRings; ++dy)
            for (int dx = -kRings; dx <= kRings; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                if (ball[static_cast<std::size_t>(ny * w + nx)] != inside) best = std::min(best, std::hypot(dx, dy));
            }
        return static_cast<int>(std::ceil(best - 1e-9));
    };
    struct Ring {
        double sum = 0;
        int count = 0;
        double Mean() const { return sum / count; }
    };
    // Per sector: ring 0 just outside the ball, rings 1..kRings inside it.
    std::array<std::array<Ring, kRings + 1>, kSectors> sectors{};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d = across(x, y);
            const bool inside = ball[static_cast<std::size_t>(y * w + x)];
            if (d > (inside ? kRings : 2)) continue;
            const double turn = (std::atan2(y - cy, x - cx) + Mathf::PI) / (2 * Mathf::PI);
            auto& rings = sectors[static_cast<std::size_t>(std::min(kSectors - 1, static_cast<int>(turn * kSectors)))];
            Ring& ring = rings[static_cast<std::size_t>(inside ? d : 0)];
            ring.sum += Luminance(with.At(x, y));
            ++ring.count;
        }
    double worst = 21;
    for (const auto& rings : sectors) {
        if (rings[0].count == 0) continue;
        double best = 1;
        for (int r = 1; r <= kRings; ++r)
            if (rings[static_cast<std::size_t>(r)].count > 0)
                best = std::max(best, ContrastRatio(rings[static_cast<std::size_t>(r)].Mean(), rings[0].Mean()));
        worst = std::min(worst, best);
    }
    return worst;
}

TEST_F(BallLook, EveryBallStandsOutFromThePoleAndFloorsInEveryTheme) {
    constexpr int kSize = 96;  // at the default window's pixels per unit
    const std::vector<Theme> themes = ShippedThemes();
    ASSERT_FALSE(themes.empty());
    for (std::size_t t = 0; t < themes.size(); ++t) {
        LoadScene("BallLook " + std::to_string(t), [] {});
        materials.clear();
        BuildTower(themes[t]);
        // Resting on the top floor, and high in its bounce over the floors below.
        for (float height : {0.0f, 1.8f}) {
            Camera* camera = AimAtBall(BallBase(height), kGameDensity, kSize, themes[t].backdrop);
            const PixelImage without = Draw(kSize, kSize);
            for (int id = 1; id <= kBalls; ++id) {
                GameObject* ball = PlaceBall(id, BallBase(height));
                const PixelImage with = Draw(kSize, kSize);
                EXPECT_GE(EdgeContrast(with, without), kMinContrast)
                    << "ball " << id << " in theme " << t + 1 << " at height " << height;
                tw::Destroy(ball);
                Step();
            }
            tw::Destroy(camera->gameObject());
            Step();
        }
    }
}

// The outline's outer edge is smoothed: where the dark ring meets a plain backdrop, the pixels
// on the edge take a share of each (a hard-edged ring leaves every pixel one or the other).
TEST_F(BallLook, TheOutlinesOuterEdgeIsSmoothedOverAPixel) {
    constexpr int kSize = 96;
    const Color backdrop = ShippedThemes().at(0).backdrop;
    AimAtBall(BallBase(0), kGameDensity, kSize, backdrop);
    PlaceBall(1, BallBase(0));
    const PixelImage image = Draw(kSize, kSize);
    const double dark[3] = {TowerLook::kOutlineDark.r * 255.0, TowerLook::kOutlineDark.g * 255.0,
                            TowerLook::kOutlineDark.b * 255.0};
    const double back[3] = {backdrop.r * 255.0, backdrop.g * 255.0, backdrop.b * 255.0};
    // How far each pixel lies from the backdrop toward the dark ring, 0 to 1, when it is a mix
    // of the two (close to the line between them); negative otherwise.
    auto share = [&](const std::uint8_t* p) {
        double along = 0, span = 0, off = 0;
        for (int c = 0; c < 3; ++c) span += (dark[c] - back[c]) * (dark[c] - back[c]);
        for (int c = 0; c < 3; ++c) along += (p[c] - back[c]) * (dark[c] - back[c]) / span;
        for (int c = 0; c < 3; ++c) off += std::pow(p[c] - (back[c] + along * (dark[c] - back[c])), 2);
        return std::sqrt(off) < 12.0 ? along : -1.0;
    };
    int darkPixels = 0, mixed = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double t = share(image.At(x, y));
            if (t > 0.85) ++darkPixels;
            if (t > 0.15 && t < 0.85) ++mixed;
        }
    // The ring's outer circumference in pixels, from the ball's radius on screen.
    const double circumference =
        2 * Mathf::PI * TowerLook::kBallRadius * kGameDensity * (1 + 2 * TowerLook::kOutlineWidth);
    EXPECT_GT(darkPixels, circumference / 2) << "the dark ring is drawn";
    EXPECT_GT(mixed, circumference * 0.4) << "pixels shared by the ring's edge and the backdrop";
}

// The planet's ring is two bands with a gap between, as its picture draws it: no triangle
// reaches across the gap, and both bands have some.
TEST(PlanetRing, IsTwoBandsWithAGapBetween) {
    constexpr float kGap = 1.39f;  // ball radii from the centre
    const Mesh& ring = TowerMeshes::PlanetRing();
    auto inside = [&](std::uint32_t i) {
        const Vector3& p = ring.positions[i];
        return std::hypot(p.x, p.z) < kGap * TowerLook::kBallRadius;
    };
    int inner = 0, outer = 0, across = 0;
    for (std::size_t t = 0; t + 2 < ring.indices.size(); t += 3) {
        const int in = inside(ring.indices[t]) + inside(ring.indices[t + 1]) + inside(ring.indices[t + 2]);
        if (in == 3)
            ++inner;
        else if (in == 0)
            ++outer;
        else
            ++across;
    }
    EXPECT_GT(inner, 0);
    EXPECT_GT(outer, 0);
    EXPECT_EQ(across, 0) << "triangles over the gap";
}

}  // namespace
