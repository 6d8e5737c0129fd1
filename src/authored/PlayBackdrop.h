#pragma once

namespace tw {
class MeshRenderer;
class Transform;
}  // namespace tw

class BackgroundMovingController;

// The moving backdrop of the play scene: two layers of soft lights in front of the
// gradient backdrop, whose textures slide as the camera goes down the tower.
class PlayBackdrop {
public:
    // Adds the layers and their controller under the camera. `backdrop` is the gradient
    // quad already there (its material carries the level's colour theme); the layers
    // sit just in front of it, at `distance` from the camera and `size` wide.
    static BackgroundMovingController* Build(tw::Transform* camera, tw::MeshRenderer* backdrop, float distance,
                                             float size);
};
