#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

// Keeps the camera at a fixed offset above and in front of the ball's base height,
// easing down toward it so that drops glide and bounces never shake the view.
class PlayCameraFollow : public tw::Component {
public:
    tw::Ref<tw::Transform> target;
    float height = 5.0f;
    float distance = 9.5f;
    float sharpness = 6.0f;  // 1/s: how quickly the view catches up
    float pitchDegrees = 35.0f;
    float yawDegrees = 0.0f;  // the side of the tower the camera looks from

    void Start() override;
    void LateUpdate() override;

private:
    float _y = 0;
};
