/*
 * Registers the play field's materials under path names and sets the light and fog for a given
 * backdrop colour. Registration hands over factories, not finished materials, so it has to come
 * before a lookup by path. Textured materials point at the shared pictures of TowerTextures
 * instead of owning a copy.
 */
#include "authored/TowerLook.h"

#include <cmath>

#include "authored/TowerTextures.h"

#include "platform/render/Material.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderSettings.h"

namespace {
constexpr float kFogStart = 16.0f;
constexpr float kFogEnd = 40.0f;
constexpr float kFogStrength = 0.55f;  // how far the fog colour goes toward the backdrop

void Register(const char* path, tw::ShaderKind kind, tw::Color color, tw::Color glow = tw::Color::Black()) {
    // Captures by value, because the factory may run after this call's arguments are gone.
    tw::RenderAssets::RegisterMaterial(path, [=] {
        auto m = std::make_unique<tw::Material>(kind, color);
        // Black stands for no glow and leaves the shader's own emission value untouched.
        if (glow != tw::Color::Black()) m->SetColor("_EmissionColor", glow);
        return m;
    });
}
}  // namespace

void TowerLook::RegisterMaterials() {
    tw::RenderAssets::RegisterMaterial("Materials/Background", [] {
        auto m = std::make_unique<tw::Material>(tw::ShaderKind::Gradient, kBackdrop);
        m->renderQueue = tw::RenderQueue::Background;
        m->SetFloat("_TopLighten", kBackdropTopLighten);
        m->SetFloat("_BottomShade", kBackdropBottomShade);
        return m;
    });
    Register("Materials/Cylinder", tw::ShaderKind::Lit, kPole);
    Register("Materials/White", tw::ShaderKind::Lit, kSafe);
    Register("Materials/Red", tw::ShaderKind::Lit, kDeadly);
    Register("Materials/Ball", tw::ShaderKind::Lit, kBall);
    Register("Materials/Diamond", tw::ShaderKind::Lit, kDiamond, kDiamondGlow);
    Register("Materials/Boost", tw::ShaderKind::Lit, kBoost, kBoostGlow);
    tw::RenderAssets::RegisterMaterial("Materials/Outline", [] {
        auto m = std::make_unique<tw::Material>(tw::ShaderKind::Outline, kOutlineDark);
        m->renderQueue = tw::RenderQueue::Transparent;
        // Edges are factors of the ball's radius: the light ring ends at 1.07 and the dark one at
        // 1.14, so both are equally wide.
        m->SetFloat("_LightEdge", 1.0f + kOutlineWidth);
        m->SetFloat("_DarkEdge", 1.0f + 2.0f * kOutlineWidth);
        return m;
    });
    Register("Materials/OutlineDark", tw::ShaderKind::Unlit, kOutlineDark);
    tw::RenderAssets::RegisterMaterial("Materials/PlanetRing", [] {
        auto m = std::make_unique<tw::Material>(tw::ShaderKind::Lit);
        // Keeps a bare pointer. This holds because the picture is a function-local static that
        // lives until the program exits.
        m->mainTexture = &TowerTextures::PlanetRingShades();
        return m;
    });
    tw::RenderAssets::RegisterMaterial("Materials/Particle", [] {
        auto m = std::make_unique<tw::Material>(tw::ShaderKind::Unlit);
        m->renderQueue = tw::RenderQueue::Transparent;
        return m;
    });
    tw::RenderAssets::RegisterMaterial("Materials/Shadow", [] {
        auto m = std::make_unique<tw::Material>(tw::ShaderKind::Unlit, tw::Color(0, 0, 0, kShadowAlpha));
        m->renderQueue = tw::RenderQueue::Transparent;
        m->mainTexture = &TowerTextures::SoftDisc();
        return m;
    });
}

float TowerLook::BallToCameraDegrees() {
    // kCameraHeight counts from the ball's base, so the radius is taken off to aim at its centre.
    // That leaves atan2(4.7, 8.25), about 29.7 degrees.
    return std::atan2(kCameraHeight - kBallRadius, kCameraDistance - kBallRingRadius) * tw::Mathf::Rad2Deg;
}

void TowerLook::ApplyLighting(const tw::Color& backdrop) {
    tw::RenderSettings& s = tw::RenderSettings::Current();
    // Starts from the defaults, so that nothing set for an earlier scene carries over and the
    // fields not named below have known values.
    s = tw::RenderSettings{};
    s.lightIntensity = kLightIntensity;
    s.fog = true;
    // Goes 55 % of the way from white to the backdrop: a red of 0.42 becomes 1 - 0.58 * 0.55 =
    // 0.681.
    s.fogColor = tw::Lerp(tw::Color::White(), backdrop, kFogStrength);
    s.fogStart = kFogStart;
    s.fogEnd = kFogEnd;
}
