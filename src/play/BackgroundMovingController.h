#pragma once
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace tw {
class Material;
class MeshRenderer;
}  // namespace tw

enum class BackgroundColor { Blue = 0, Pink = 1, Green = 2, Orange = 3, Purple = 4, Red = 5, Aqua = 6 };

// isMoving: the layers' textures follow the layers as the camera carries them;
// isStatic: the textures scroll at a steady speed.
enum class CameraMode { isMoving = 0, isStatic = 1 };

// One theme of the backdrop: its material and the decorations shown with it.
struct BackgroundComponents {
    BackgroundColor color = BackgroundColor::Blue;
    tw::Material* material = nullptr;
    std::vector<tw::Ref<tw::GameObject>> components;
};

// A textured layer in front of the backdrop, scrolled by its material's texture offset.
struct BackgroundLayer {
    std::string name;
    tw::Ref<tw::GameObject> layerObject;
    float parallaxScale = 1.0f;
};

// The layered, scrolling background of the play scene.
class BackgroundMovingController : public Singleton<BackgroundMovingController> {
public:
    std::vector<BackgroundComponents> configs;
    std::vector<tw::Ref<tw::GameObject>> stars;
    tw::Ref<tw::MeshRenderer> mesh;
    std::vector<BackgroundLayer> backgroundLayers;
    CameraMode cameraMode = CameraMode::isMoving;
    tw::Vector2 scrollingSpeed{0, 0};
    std::vector<tw::Material*> materials;

    BackgroundColor Color() const { return _color; }
    // Selects a theme: the backdrop's material and the decorations of that theme only.
    void SetColor(BackgroundColor color);

    // The next texture offset of a layer for a frame of `deltaTime` seconds.
    tw::Vector2 ScrolledOffset(const BackgroundLayer& layer, tw::Vector2 offset, float deltaTime) const;

protected:
    void Start() override;

private:
    tw::Routine Scroll();

    BackgroundColor _color = BackgroundColor::Blue;
};
