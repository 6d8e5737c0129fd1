/*
 * Keeps trigger volumes registered with Physics while they are enabled, and tells whether two of
 * them overlap. Overlaps first compares the world boxes stored by UpdateBounds, so both colliders
 * need fresh bounds before it is called. Pairs that pass go to a test chosen by shape: centre
 * distance for two spheres, closest point for a sphere with a box or ring, and separating axes for
 * two boxes. Shapes are measured in their object's frame and brought to the world through its
 * matrix. Volumes that just touch count as overlapping.
 */
#include "platform/Collider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Physics.h"

namespace tw {

Collider::Collider() { mReceivesFrameCalls = false; }
// Unregisters here as well as in OnDisable, for a collider that is destroyed without being
// disabled first.
Collider::~Collider() { Physics::Unregister(this); }

void Collider::OnEnable() { Physics::Register(this); }
void Collider::OnDisable() { Physics::Unregister(this); }

Collider* Collider::AddSphere(GameObject* object, Vector3 c, float r) {
    Collider* collider = object->AddComponent<Collider>();
    collider->shape = ColliderShape::Sphere;
    collider->center = c;
    collider->radius = r;
    return collider;
}

Collider* Collider::AddBox(GameObject* object, Vector3 c, Vector3 s) {
    Collider* collider = object->AddComponent<Collider>();
    collider->shape = ColliderShape::Box;
    collider->center = c;
    collider->size = s;
    return collider;
}

Collider* Collider::AddRingSector(GameObject* object, float inner, float outer, float start, float span, float lo,
                                  float hi) {
    Collider* collider = object->AddComponent<Collider>();
    collider->shape = ColliderShape::RingSector;
    collider->innerRadius = inner;
    collider->outerRadius = outer;
    collider->startDegrees = start;
    collider->spanDegrees = span;
    collider->minY = lo;
    collider->maxY = hi;
    return collider;
}

namespace {
// The first three columns' lengths are the scales along each axis. Spheres take the largest, so a
// radius of 0.5 under scale (1, 2, 1) becomes 1 and the sphere stays round.
float MaxScale(const Matrix4& m) {
    return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

// Angles run from +Z toward +X: 0 degrees gives (0, y, r) and 90 degrees gives (r, y, 0).
// ClosestInRing's atan2(x, z) relies on the same convention.
Vector3 Polar(float degrees, float r, float y) {
    const float a = degrees * Mathf::Deg2Rad;
    return {std::sin(a) * r, y, std::cos(a) * r};
}

// A box in world space: unit axes, with the object's scale already folded into the half lengths.
struct Obb {
    Vector3 center;
    std::array<Vector3, 3> axis;
    Vector3 half;
};

Obb MakeObb(const Collider& c) {
    const Matrix4& m = c.transform()->localToWorldMatrix();
    Obb box;
    box.center = Vector3(m * Vector4(c.center, 1.0f));
    for (int i = 0; i < 3; ++i) {
        const Vector3 column(m[i]);
        const float len = glm::length(column);
        // An axis scaled to zero has no direction; a zero vector avoids the division, and its half
        // length is zero too.
        box.axis[static_cast<std::size_t>(i)] = len > 0 ? column / len : Vector3(0);
        box.half[i] = c.size[i] * 0.5f * len;
    }
    return box;
}

// Clamps the offset along each box axis to the half length. A point inside comes back as itself,
// so its distance is zero.
Vector3 ClosestInObb(const Obb& box, const Vector3& p) {
    const Vector3 d = p - box.center;
    Vector3 q = box.center;
    for (int i = 0; i < 3; ++i) {
        const float t = Mathf::Clamp(glm::dot(d, box.axis[static_cast<std::size_t>(i)]), -box.half[i], box.half[i]);
        q += box.axis[static_cast<std::size_t>(i)] * t;
    }
    return q;
}

// Separating axis test: the boxes are apart if their projections leave a gap on one of 15 axes,
// namely three face normals of each box and the nine cross products of their edges.
bool ObbOverlap(const Obb& a, const Obb& b) {
    const Vector3 t = b.center - a.center;
    auto separated = [&](const Vector3& axis) {
        // Parallel edges give a cross product near zero, which is no direction to test; the face
        // normals cover that case.
        if (glm::dot(axis, axis) < 1e-8f) return false;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += a.half[i] * std::fabs(glm::dot(a.axis[static_cast<std::size_t>(i)], axis));
            rb += b.half[i] * std::fabs(glm::dot(b.axis[static_cast<std::size_t>(i)], axis));
        }
        // The axis need not be unit length, since both sides grow with it equally.
        return std::fabs(glm::dot(t, axis)) > ra + rb;
    };
    for (const Vector3& axis : a.axis)
        if (separated(axis)) return false;
    for (const Vector3& axis : b.axis)
        if (separated(axis)) return false;
    for (const Vector3& x : a.axis)
        for (const Vector3& y : b.axis)
            if (separated(glm::cross(x, y))) return false;
    return true;
}

// Closest point of a ring sector (in its local frame) to a local point.
Vector3 ClosestInRing(const Collider& ring, const Vector3& p) {
    const float y = Mathf::Clamp(p.y, ring.minY, ring.maxY);
    const float r = std::sqrt(p.x * p.x + p.z * p.z);
    const float angle = std::atan2(p.x, p.z) * Mathf::Rad2Deg;
    // The tests below count on rel lying between 0 and 360. With start 350 and span 20, a point at
    // 5 degrees gives -345, which wraps to 15 and is inside the sector.
    const float rel = Mathf::WrapDegrees(angle - ring.startDegrees);
    if (rel <= ring.spanDegrees && r > 1e-6f) {
        const float rr = Mathf::Clamp(r, ring.innerRadius, ring.outerRadius);
        return {p.x / r * rr, y, p.z / r * rr};
    }
    // On the ring's axis there is no angle, and all points of the inner arc are equally near, so
    // the middle one is taken.
    if (r <= 1e-6f) return Polar(ring.startDegrees + ring.spanDegrees * 0.5f, ring.innerRadius, y);
    // Outside the span the nearer edge wins: with start 0, span 20 and rel 350, toStart is 10 and
    // toEnd is 330, so the start edge is used.
    const float toStart = 360.0f - rel;
    const float toEnd = rel - ring.spanDegrees;
    const float edge = toStart < toEnd ? ring.startDegrees : ring.startDegrees + ring.spanDegrees;
    const Vector3 dir = Polar(edge, 1.0f, 0.0f);
    // Projects the point on the edge's line; a point behind the axis gives a negative value, which
    // clamps to the inner radius.
    const float t = Mathf::Clamp(p.x * dir.x + p.z * dir.z, ring.innerRadius, ring.outerRadius);
    return {dir.x * t, y, dir.z * t};
}

bool SphereTouchesRing(const Collider& sphere, const Collider& ring) {
    const Matrix4& sm = sphere.transform()->localToWorldMatrix();
    const Vector3 worldCenter = Vector3(sm * Vector4(sphere.center, 1.0f));
    const float worldRadius = sphere.radius * MaxScale(sm);
    const Matrix4& rm = ring.transform()->localToWorldMatrix();
    const float ringScale = MaxScale(rm);
    const Vector3 local = Vector3(glm::inverse(rm) * Vector4(worldCenter, 1.0f));
    const Vector3 closest = ClosestInRing(ring, local);
    // The comparison is made in the ring's frame, where its radii are given, so the sphere shrinks
    // by the ring's scale: world radius 1 against scale 2 becomes 0.5.
    const float localRadius = ringScale > 0 ? worldRadius / ringScale : worldRadius;
    const Vector3 d = local - closest;
    return glm::dot(d, d) <= localRadius * localRadius;
}

bool BoundsOverlap(const Collider& a, const Collider& b) {
    for (int i = 0; i < 3; ++i)
        if (a.boundsMax[i] < b.boundsMin[i] || b.boundsMax[i] < a.boundsMin[i]) return false;
    return true;
}
}  // namespace

void Collider::UpdateBounds() {
    const Matrix4& m = transform()->localToWorldMatrix();
    switch (shape) {
    case ColliderShape::Sphere: {
        const Vector3 c = Vector3(m * Vector4(center, 1.0f));
        const float r = radius * MaxScale(m);
        boundsMin = c - Vector3(r);
        boundsMax = c + Vector3(r);
        break;
    }
    case ColliderShape::Box: {
        const Obb box = MakeObb(*this);
        Vector3 extent(0);
        // Adds each axis's reach along the world axes. A square with half length 1 turned by 45
        // degrees reaches 0.707 + 0.707 = 1.414.
        for (std::size_t i = 0; i < 3; ++i) extent += glm::abs(box.axis[i]) * box.half[static_cast<int>(i)];
        boundsMin = box.center - extent;
        boundsMax = box.center + extent;
        break;
    }
    case ColliderShape::RingSector: {
        RefreshRingOutline();
        Vector3 lo(INFINITY), hi(-INFINITY);
        for (std::size_t i = 0; i < mOutlinePoints; ++i) {
            const Vector3 w = Vector3(m * Vector4(mOutline[i], 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        boundsMin = lo;
        boundsMax = hi;
        break;
    }
    }
}

// Corners of the sector plus the points where it crosses the axes, at both heights.
void Collider::RefreshRingOutline() {
    const std::array<float, 6> of = {innerRadius, outerRadius, startDegrees, spanDegrees, minY, maxY};
    // The count is checked too, because a ring with six zero measurements would equal the initial
    // mOutlineOf before any point was made.
    if (mOutlinePoints > 0 && of == mOutlineOf) return;
    mOutlineOf = of;
    mOutlinePoints = 0;
    auto add = [&](float degrees, float r) {
        // Four corners at two heights take 8 places, and a full turn crosses an axis four times
        // for 8 more, which fills the 16; the check stops a longer span from writing past the end.
        for (float y : {minY, maxY})
            if (mOutlinePoints < mOutline.size()) mOutline[mOutlinePoints++] = Polar(degrees, r, y);
    };
    for (float r : {innerRadius, outerRadius}) {
        add(startDegrees, r);
        add(startDegrees + spanDegrees, r);
    }
    // In the ring's frame the outer arc reaches farthest along x or z at multiples of 90 degrees.
    // With start 80 and span 20 the corners lie at 80 and 100, and the loop adds 90.
    const float first = std::ceil(startDegrees / 90.0f) * 90.0f;
    for (float a = first; a < startDegrees + spanDegrees; a += 90.0f) add(a, outerRadius);
}

bool Collider::Overlaps(const Collider& a, const Collider& b) {
    if (!BoundsOverlap(a, b)) return false;
    const bool aSphere = a.shape == ColliderShape::Sphere, bSphere = b.shape == ColliderShape::Sphere;
    if (aSphere && bSphere) {
        const Matrix4& ma = a.transform()->localToWorldMatrix();
        const Matrix4& mb = b.transform()->localToWorldMatrix();
        const Vector3 d = Vector3(ma * Vector4(a.center, 1.0f)) - Vector3(mb * Vector4(b.center, 1.0f));
        const float r = a.radius * MaxScale(ma) + b.radius * MaxScale(mb);
        return glm::dot(d, d) <= r * r;
    }
    if (aSphere || bSphere) {
        const Collider& sphere = aSphere ? a : b;
        const Collider& other = aSphere ? b : a;
        if (other.shape == ColliderShape::RingSector) return SphereTouchesRing(sphere, other);
        const Matrix4& sm = sphere.transform()->localToWorldMatrix();
        const Vector3 c = Vector3(sm * Vector4(sphere.center, 1.0f));
        const float r = sphere.radius * MaxScale(sm);
        // A sphere centred inside the box is its own closest point, so d is zero and the two
        // touch.
        const Vector3 d = c - ClosestInObb(MakeObb(other), c);
        return glm::dot(d, d) <= r * r;
    }
    if (a.shape == ColliderShape::Box && b.shape == ColliderShape::Box) return ObbOverlap(MakeObb(a), MakeObb(b));
    return true;  // a ring with a box or a ring: their bounds meet
}

}  // namespace tw
