#include "authored/PlayCameraFollow.h"

#include <cmath>

#include "platform/Time.h"
#include "platform/Transform.h"

void PlayCameraFollow::Start() {
    if (target) _y = target->position().y;
}

void PlayCameraFollow::LateUpdate() {
    if (!target) return;
    const float goal = target->position().y;
    // The base only ever goes down in play; a rise is a new level: cut to it.
    if (goal > _y)
        _y = goal;
    else
        _y += (goal - _y) * (1.0f - std::exp(-sharpness * tw::Time::deltaTime()));
    const float yaw = yawDegrees * tw::Mathf::Deg2Rad;
    transform()->SetPosition(tw::Vector3(std::sin(yaw) * distance, _y + height, std::cos(yaw) * distance));
    transform()->SetEulerAngles(tw::Vector3(-pitchDegrees, yawDegrees, 0));
}
