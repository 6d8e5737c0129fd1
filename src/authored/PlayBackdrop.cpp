#include "authored/PlayBackdrop.h"

#include <cmath>
#include <memory>
#include <random>

#include "foundation/GameSession.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SparseLayer.h"
#include "platform/render/Texture.h"
#include "play/BackgroundMovingController.h"

namespace {
constexpr int kTextureSize = 256;
constexpr int kCoverCell = 4;  // texels per side of the cells the drawn rectangles are made of

// A tile of soft round lights that wraps at its edges.
struct LightsLook {
    int count;
    float minRadius, maxRadius;  // pixels
    float alpha;
    unsigned seed;
};
constexpr LightsLook kBokeh{14, 14.0f, 34.0f, 0.55f, 7u};
constexpr LightsLook kSparkles{40, 2.5f, 6.0f, 0.9f, 11u};

struct LayerLook {
    const char* name;
    const LightsLook* lights;
    float parallax;
    float tiles;   // texture repeats across the layer
    float nearer;  // in front of the backdrop by this much
    tw::Color tint;
};
// A layer's position here is also its column in kThemeShows, its material slot and its place in
// the draw order. Adding or moving a layer means updating that table as well.
constexpr LayerLook kLayers[] = {
    {"Bokeh", &kBokeh, 4.0f, 1.5f, 0.02f, {1, 1, 1, 0.35f}},
    {"Sparkles", &kSparkles, 2.0f, 2.0f, 0.04f, {1, 1, 1, 0.6f}},
};
// Which layers each of the three drawn themes shows.
constexpr bool kThemeShows[3][2] = {{true, false}, {false, true}, {true, true}};

std::unique_ptr<tw::Texture> MakeLights(const LightsLook& look) {
    auto texture = tw::Texture::Solid(kTextureSize, kTextureSize, 0xffffff00u);  // clear white
    texture->repeat = true;
    std::mt19937 rng(look.seed);
    const auto unit = [](std::mt19937& engine) { return tw::Random::Unit(engine(), std::uint64_t{1} << 32); };
    for (int i = 0; i < look.count; ++i) {
        const float cx = unit(rng) * kTextureSize, cy = unit(rng) * kTextureSize;
        const float r = look.minRadius + unit(rng) * (look.maxRadius - look.minRadius);
        for (int y = 0; y < kTextureSize; ++y)
            for (int x = 0; x < kTextureSize; ++x) {
                // Distance on the wrapped tile, so a light crossing an edge continues on the other side.
                float dx = std::fabs(x + 0.5f - cx), dy = std::fabs(y + 0.5f - cy);
                dx = std::min(dx, kTextureSize - dx);
                dy = std::min(dy, kTextureSize - dy);
                const float d = std::hypot(dx, dy) / r;
                if (d >= 1.0f) continue;
                const float a = (1.0f - d * d) * look.alpha;
                std::uint8_t& alpha = texture->pixels[static_cast<std::size_t>(y * kTextureSize + x) * 4 + 3];
                alpha = static_cast<std::uint8_t>(std::max<float>(alpha, a * 255.0f));
            }
    }
    return texture;
}

const tw::Texture& LightsTexture(const LightsLook& look) {
    static const auto bokeh = MakeLights(kBokeh);
    static const auto sparkles = MakeLights(kSparkles);
    // The look is recognised by its address: a copy of kBokeh, or a third look, would get the
    // sparkles texture.
    return &look == &kBokeh ? *bokeh : *sparkles;
}

// One material per layer for the game session; the controller scrolls its texture offset.
struct LayerMaterials {
    std::unique_ptr<tw::Material> materials[std::size(kLayers)];
};

tw::Material* LayerMaterial(std::size_t index) {
    auto& material = GameSession::Current().Part<LayerMaterials>().materials[index];
    if (!material) {
        const LayerLook& look = kLayers[index];
        material = std::make_unique<tw::Material>(tw::ShaderKind::Unlit, look.tint);
        material->renderQueue = tw::RenderQueue::Background + 1 + static_cast<int>(index);
        material->mainTexture = &LightsTexture(*look.lights);
        material->mainTextureScale = tw::Vector2(look.tiles);
    }
    return material.get();
}
}  // namespace

BackgroundMovingController* PlayBackdrop::Build(tw::Transform* camera, tw::MeshRenderer* backdrop, float distance,
                                                float size) {
    tw::GameObject* root = tw::GameObject::Create("Background Moving", camera);
    auto* controller = root->AddComponent<BackgroundMovingController>();
    controller->mesh = backdrop;
    controller->cameraMode = CameraMode::isMoving;
    std::vector<tw::Ref<tw::GameObject>> layers;
    for (std::size_t i = 0; i < std::size(kLayers); ++i) {
        const LayerLook& look = kLayers[i];
        tw::GameObject* layer = tw::GameObject::Create(look.name, root->transform());
        layer->transform()->SetLocalPosition(tw::Vector3(0, 0, -(distance - look.nearer)));
        layer->transform()->SetLocalScale(tw::Vector3(size, size, 1));
        auto* renderer = layer->AddComponent<tw::MeshRenderer>();
        renderer->material = LayerMaterial(i);
        // Drawn only where its lights are: most of the layer is clear.
        auto* sparse = layer->AddComponent<tw::SparseLayer>();
        sparse->renderer = renderer;
        // The lights are round: cells finer than the default leave fewer clear texels to shade around them.
        sparse->cell = kCoverCell;
        renderer->mesh = &sparse->mesh();
        controller->backgroundLayers.push_back({look.name, layer, look.parallax});
        controller->stars.push_back(layer);
        layers.push_back(layer);
    }
    for (int theme = 0; theme < 3; ++theme) {
        BackgroundComponents config;
        config.color = static_cast<BackgroundColor>(theme);
        config.material = backdrop ? backdrop->material : nullptr;
        for (std::size_t i = 0; i < layers.size(); ++i)
            if (kThemeShows[theme][i]) config.components.push_back(layers[i]);
        controller->configs.push_back(std::move(config));
    }
    return controller;
}
