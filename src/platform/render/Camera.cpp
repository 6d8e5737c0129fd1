/*
 * Lists enabled cameras in a shared RenderList and converts between world space and screen pixels.
 * The matrices are built anew from the transform and the public fields on each call, so a change
 * to either takes effect at once. Both directions of the conversion rest on the same field of view
 * and aspect.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Device.h"
#include "platform/Transform.h"
#include "platform/render/RenderList.h"

namespace tw {

Camera::Camera() { mReceivesFrameCalls = false; }
Camera::~Camera() { RenderList<Camera>::Remove(this); }

void Camera::OnEnable() { RenderList<Camera>::Add(this); }
void Camera::OnDisable() { RenderList<Camera>::Remove(this); }

Camera* Camera::main() {
    const auto& cameras = RenderList<Camera>::Items();
    return cameras.empty() ? nullptr : cameras.front();
}

float Camera::aspect() const {
    return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.0f;
}

// The pose leaves out the object's scale, so scaling it does not distort the view.
Matrix4 Camera::worldToCameraMatrix() const {
    const Matrix4 pose = glm::translate(Matrix4(1.0f), transform()->position()) *
                         glm::mat4_cast(glm::normalize(transform()->rotation()));
    return glm::inverse(pose);
}

Matrix4 Camera::ProjectionFor(float aspectRatio) const {
    return glm::perspective(fieldOfView * Mathf::Deg2Rad, aspectRatio, nearClipPlane, farClipPlane);
}

Vector3 Camera::forward() const { return glm::normalize(transform()->rotation() * Vector3(0, 0, -1)); }

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // Points in the camera's own plane have w 0, and the tiny value avoids dividing by it.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const float x = (clip.x / w * 0.5f + 0.5f) * static_cast<float>(Screen::width);
    const float y = (clip.y / w * 0.5f + 0.5f) * static_cast<float>(Screen::height);
    // View space looks along -Z, so the sign is flipped to make depth positive in front.
    return {x, y, -view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Ray ray = ScreenPointToRay(Vector2(screen));
    // The ray's length per unit of depth along the view axis.
    const float along = glm::dot(ray.direction, forward());
    // Depth is measured along the view axis, but the ray may be slanted: with along 0.5, a depth
    // of 10 lies 20 units down the ray.
    return ray.GetPoint(along > 1e-6f ? screen.z / along : screen.z);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const float ndcX = Screen::width > 0 ? screen.x / static_cast<float>(Screen::width) * 2.0f - 1.0f : 0.0f;
    const float ndcY = Screen::height > 0 ? screen.y / static_cast<float>(Screen::height) * 2.0f - 1.0f : 0.0f;
    const float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // A point on the view plane at depth 1. With a 90 degree field of view tanHalf is 1, so the
    // top edge of the screen gives y = 1.
    const Vector3 local(ndcX * tanHalf * aspect(), ndcY * tanHalf, -1.0f);
    Ray ray;
    ray.origin = transform()->position();
    ray.direction = glm::normalize(transform()->rotation() * local);
    return ray;
}

}  // namespace tw
