#pragma once
#include <array>
#include "platform/Component.h"
#include "platform/MathTypes.h"

namespace tw {

enum class ColliderShape { Sphere, Box, RingSector };

// A trigger volume in its object's local frame. Every collider is a trigger: when
// two volumes start to overlap, both objects' components get OnTriggerEnter once.
// Only pairs with at least one moving collider are tested (the ball moves; the
// tower's pieces turn with the tower but are "static" in this sense).
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    static Collider* AddSphere(GameObject* object, Vector3 center, float radius);
    static Collider* AddBox(GameObject* object, Vector3 center, Vector3 size);
    // A slab of a ring: radii in the XZ plane, the angle span from startDegrees going
    // toward +yaw (degrees about +Y), and the height range.
    static Collider* AddRingSector(GameObject* object, float innerRadius, float outerRadius, float startDegrees,
                                   float spanDegrees, float minY, float maxY);

    ColliderShape shape = ColliderShape::Sphere;
    Vector3 center{0, 0, 0};
    float radius = 0.5f;                                                                             // sphere
    Vector3 size{1, 1, 1};                                                                           // box
    float innerRadius = 0, outerRadius = 1, startDegrees = 0, spanDegrees = 20, minY = 0, maxY = 1;  // ring
    bool moving = false;  // tested against every other collider

    // World-space bounding box, refreshed by the trigger system each step.
    Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
    void UpdateBounds();
    // Exact overlap of two volumes (ring sectors against spheres; other pairs by
    // boxes where a ring takes part).
    static bool Overlaps(const Collider& a, const Collider& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    // The ring's corner and axis-crossing points in its own frame, made again only when
    // its measurements change: the bounds then cost no sines each step.
    void RefreshRingOutline();

    std::uint32_t mPhysicsIndex = UINT32_MAX;
    std::uint64_t mPhysicsOrder = 0;    // when it was last registered: the sweep's tie rule
    std::array<float, 6> mOutlineOf{};  // the measurements the outline was made for
    std::array<Vector3, 16> mOutline{};
    std::size_t mOutlinePoints = 0;
};

}  // namespace tw
