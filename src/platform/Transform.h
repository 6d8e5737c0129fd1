#pragma once
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

namespace tw {

// Position, rotation and scale relative to the parent, with ordered children.
// The world matrix is cached and recomputed only after a change above or here.
class Transform : public Component {
public:
    Transform();

    const Vector3& localPosition() const { return mLocalPosition; }
    const Quaternion& localRotation() const { return mLocalRotation; }
    const Vector3& localScale() const { return mLocalScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return ToEulerDegrees(mLocalRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerDegrees(degrees)); }

    // Moves by a local-space offset; rotates by Euler degrees about the local axes.
    void Translate(const Vector3& offset);
    void Rotate(const Vector3& eulerDegrees);

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;

    Transform* parent() const { return mParent; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(mChildren.size()); }
    Transform* GetChild(int index) const { return mChildren.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return mChildren; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

    // Changes since the last call (renderers use it to skip unchanged work).
    std::uint32_t version() const { return mVersion; }

protected:
    void MarkDirty();
    virtual void OnParentChanged() {}

private:
    friend class World;
    Vector3 mLocalPosition{0, 0, 0};
    Quaternion mLocalRotation{1, 0, 0, 0};
    Vector3 mLocalScale{1, 1, 1};
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
    mutable Matrix4 mWorld{1.0f};
    mutable Quaternion mWorldRotation{1, 0, 0, 0};
    mutable bool mDirty = true;
    std::uint32_t mVersion = 0;
};

}  // namespace tw
