/*
 * Holds a local pose in a parent-child tree and works out the world pose only when it is read.
 * Setters store the local value and call MarkDirty, which flags the subtree; localToWorldMatrix
 * then rebuilds the matrix, asking the parent first, so a read cleans the whole chain above it.
 * The world setters convert into the parent's space and go through the local ones. This rests on
 * one rule: below a dirty transform nothing is clean, which lets MarkDirty stop at a node already
 * flagged.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace tw {

Transform::Transform() { mReceivesFrameCalls = false; }

void Transform::MarkDirty() {
    ++mVersion;
    if (mDirty) return;
    mDirty = true;
    for (Transform* child : mChildren) child->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    mLocalPosition = p;
    mDirty = false;  // force the walk so children see the change
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    mLocalRotation = glm::normalize(q);
    mDirty = false;
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    mLocalScale = s;
    mDirty = false;
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (mDirty) {
        Matrix4 local = glm::mat4_cast(mLocalRotation);
        // Scaling the rotation's columns gives translation * rotation * scale, so scale acts
        // first: unrotated, with scale 2 and position x 5, local x 1 lands at 7.
        local[0] *= mLocalScale.x;
        local[1] *= mLocalScale.y;
        local[2] *= mLocalScale.z;
        local[3] = Vector4(mLocalPosition, 1.0f);
        mWorld = mParent ? mParent->localToWorldMatrix() * local : local;
        // Reads the parent's mWorldRotation directly, which is current only because the line
        // before called the parent's localToWorldMatrix.
        mWorldRotation = mParent ? mParent->mWorldRotation * mLocalRotation : mLocalRotation;
        mDirty = false;
    }
    return mWorld;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
    // Called for its side effect of refreshing mWorldRotation.
    localToWorldMatrix();
    return mWorldRotation;
}

Vector3 Transform::lossyScale() const {
    const Matrix4& m = localToWorldMatrix();
    // Column lengths carry no sign, so a scale of -2 reads as 2.
    return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(mParent ? Vector3(mParent->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(mParent ? glm::inverse(mParent->rotation()) * q : q);
}

void Transform::Translate(const Vector3& offset) { SetLocalPosition(mLocalPosition + mLocalRotation * offset); }

void Transform::Rotate(const Vector3& eulerDegrees) { SetLocalRotation(mLocalRotation * EulerDegrees(eulerDegrees)); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing a descendant as parent keeps the tree free of cycles, on which the upward walks
    // here would never end.
    if (parent == mParent || parent == this || (parent && parent->IsChildOf(this))) return;
    // Taken before the links change, as it depends on the old parent. A child at world x 12 moved
    // under an unrotated, unscaled parent at x 10 gets local x 2.
    const Matrix4 world = localToWorldMatrix();
    Transform* oldParent = mParent;
    if (mParent) {
        auto& siblings = mParent->mChildren;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    mParent = parent;
    if (parent) parent->mChildren.push_back(this);
    if (worldPositionStays) {
        const Matrix4 local = parent ? parent->worldToLocalMatrix() * world : world;
        Vector3 scale{glm::length(Vector3(local[0])), glm::length(Vector3(local[1])), glm::length(Vector3(local[2]))};
        const glm::mat3 rot{Vector3(local[0]) / scale.x, Vector3(local[1]) / scale.y, Vector3(local[2]) / scale.z};
        mLocalPosition = Vector3(local[3]);
        mLocalRotation = glm::normalize(glm::quat_cast(rot));
        mLocalScale = scale;
    }
    mDirty = false;
    MarkDirty();
    World::Get().OnParentChanged(gameObject(), oldParent);
    OnParentChanged();
}

// An empty path returns this transform, and "a/" finds the same as "a". Among siblings of the same
// name, the first one not pending destruction is taken.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->mChildren)
            if (child->gameObject()->name == part && !child->gameObject()->IsDestroyPending()) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!mParent) return 0;
    const auto& s = mParent->mChildren;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!mParent) return;
    auto& s = mParent->mChildren;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal, so with four siblings the positions run from 0 to 3, 3 being
    // last.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->mParent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->mParent) t = t->mParent;
    return t;
}

}  // namespace tw
