/*
 * Shows a random theme at start, then shifts the layers' texture offsets at each end of frame.
 * Start caches one material per layer, and the scroll routine pairs the two lists by index, so
 * their order must stay the same.
 */
#include "play/BackgroundMovingController.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {
// Only the first three themes are drawn at random.
constexpr int kDrawnThemes = 3;

tw::Material* LayerMaterial(const BackgroundLayer& layer) {
    tw::GameObject* object = layer.layerObject.Get();
    tw::MeshRenderer* renderer = object ? object->GetComponent<tw::MeshRenderer>() : nullptr;
    return renderer ? renderer->material : nullptr;
}
}  // namespace

void BackgroundMovingController::Start() {
    SetColor(static_cast<BackgroundColor>(tw::Random::Range(0, kDrawnThemes)));
    materials.clear();
    // A layer without a material still gets a null entry, which keeps the indices matched; Scroll
    // skips it.
    for (const BackgroundLayer& layer : backgroundLayers) materials.push_back(LayerMaterial(layer));
    StartRoutine(Scroll());
}

void BackgroundMovingController::SetColor(BackgroundColor color) {
    _color = color;
    const auto theme = static_cast<std::size_t>(color);
    // The enum value is the index into configs; an entry's own color field is not consulted.
    if (theme >= configs.size()) return;
    if (tw::MeshRenderer* backdrop = mesh.Get(); backdrop && configs[theme].material)
        backdrop->material = configs[theme].material;
    // Hiding comes first, so an object in both lists ends up shown. A decoration missing from
    // stars would stay visible after a theme change.
    for (const auto& star : stars)
        if (tw::GameObject* object = star.Get()) object->SetActive(false);
    for (const auto& component : configs[theme].components)
        if (tw::GameObject* object = component.Get()) object->SetActive(true);
}

tw::Vector2 BackgroundMovingController::ScrolledOffset(const BackgroundLayer& layer, tw::Vector2 offset,
                                                       float deltaTime) const {
    tw::GameObject* object = layer.layerObject.Get();
    if (!object || layer.parallaxScale == 0.0f) return offset;
    const tw::Vector3 scale = object->transform()->localScale();
    // Both scales divide below, so a zero keeps the offset as it was.
    if (scale.x == 0.0f || scale.y == 0.0f) return offset;
    if (cameraMode == CameraMode::isStatic) {
        // Speed 2 over 0.5 s, at scale 10 and parallax 2, adds 0.05.
        offset.x += scrollingSpeed.x * deltaTime / scale.x / layer.parallaxScale;
        offset.y += scrollingSpeed.y * deltaTime / scale.y / layer.parallaxScale;
        return offset;
    }
    // The offset comes from the position alone, so nothing accumulates: x 30 at scale 10 and
    // parallax 2 gives 1.5.
    const tw::Vector3 position = object->transform()->position();
    return {position.x / scale.x / layer.parallaxScale, position.y / scale.y / layer.parallaxScale};
}

tw::Routine BackgroundMovingController::Scroll() {
    for (;;) {
        co_await tw::EndOfFrame{};
        // The second bound covers layers added after Start, which have no cached material.
        for (std::size_t i = 0; i < backgroundLayers.size() && i < materials.size(); ++i)
            if (tw::Material* material = materials[i])
                material->mainTextureOffset =
                    ScrolledOffset(backgroundLayers[i], material->mainTextureOffset, tw::Time::deltaTime());
    }
}
