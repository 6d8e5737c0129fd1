/*
 * Lays out interface rectangles lazily, from the root of the parent chain down. Getters call
 * EnsureLayout, which recomputes an element only when its own values were invalidated or its
 * parent's version number differs from the one last seen. Setters bring the layout up to date,
 * store the new value and call Changed. The local position is both output and input: layout writes
 * it, and a difference from mWrittenPosition means that something else moved the element.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace tw {

// Caches the cast until OnParentChanged; null stands for no parent or one that is not a
// RectTransform.
RectTransform* RectTransform::ParentRect() const {
    if (!mParentKnown) {
        mParentRect = dynamic_cast<RectTransform*>(parent());
        mParentKnown = true;
    }
    return mParentRect;
}

// The version check alone would not notice a new parent whose version number happens to equal the
// old one's, so the layout is invalidated here.
void RectTransform::OnParentChanged() {
    mParentKnown = false;
    mLayoutValid = false;
}

void RectTransform::EnsureLayout() const {
    if (RectTransform* p = ParentRect()) p->EnsureLayout();
    UpdateFromParent();
}

void RectTransform::UpdateFromParent() const {
    RectTransform* p = ParentRect();
    const Vector3 local = localPosition();
    const bool moved = local.x != mWrittenPosition.x || local.y != mWrittenPosition.y;
    const std::uint32_t parentVersion = p ? p->mRectVersion : 0;
    if (mLayoutValid && parentVersion == mSeenParentVersion) {
        if (moved) {  // moved through the plain transform: that is the new anchored position
            mAnchoredPosition = Vector2(local) - mAnchorReference;
            mWrittenPosition = Vector2(local);
        }
        return;
    }
    // Must use the old anchor reference, which is overwritten below, because the move was made
    // against it.
    if (moved && mLayoutValid) mAnchoredPosition = Vector2(local) - mAnchorReference;

    const Rect parentRect = p ? p->mRect : Rect{};
    const Vector2 lo = parentRect.min() + parentRect.size() * mAnchorMin;
    const Vector2 hi = parentRect.min() + parentRect.size() * mAnchorMax;
    // In a parent rectangle from (-200, -100) to (200, 100), anchors (0, 1) to (1, 1) and pivot
    // (0.5, 1) give the reference (0, 100). A size delta of (0, 30) then makes the rectangle 400
    // by 30, from (-200, -30) to (200, 0).
    mAnchorReference = lo + (hi - lo) * mPivot;
    // Placed before its first layout, or re-parented keeping its world position.
    if (moved && !mLayoutValid) mAnchoredPosition = Vector2(local) - mAnchorReference;

    const Vector2 size = hi - lo + mSizeDelta;
    const Rect r{-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y};
    // The version goes up only on a real change, so a plain move does not make the children lay
    // out again.
    if (!(r == mRect)) {
        mRect = r;
        ++mRectVersion;
    }
    const Vector2 position = mAnchorReference + mAnchoredPosition;
    if (position.x != local.x || position.y != local.y)
        const_cast<RectTransform*>(this)->SetLocalPosition(Vector3(position, local.z));
    mWrittenPosition = position;
    mSeenParentVersion = parentVersion;
    mLayoutValid = true;
}

void RectTransform::Changed() {
    mLayoutValid = false;
    EnsureLayout();
}

Vector2 RectTransform::anchoredPosition() const {
    EnsureLayout();
    return mAnchoredPosition;
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, mAnchorMax); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(mAnchorMin, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == mAnchorMin && max == mAnchorMax) return;
    // Here and in the other setters, a pending plain move is taken in before the value changes.
    // Otherwise Changed would read that move against the new anchors, or overwrite a newly set
    // anchored position with it.
    EnsureLayout();
    mAnchorMin = min;
    mAnchorMax = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == mPivot) return;
    EnsureLayout();
    mPivot = v;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    EnsureLayout();
    if (v == mAnchoredPosition) return;
    mAnchoredPosition = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == mSizeDelta) return;
    EnsureLayout();
    mSizeDelta = v;
    Changed();
}

// Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size delta 100 and
// anchored position 0, going from -50 to -30 gives size delta 80 and anchored position 10, so the
// upper offset stays at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    EnsureLayout();
    const Vector2 offset = v - offsetMin();
    mSizeDelta -= offset;
    mAnchoredPosition += offset * (Vector2(1) - mPivot);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    EnsureLayout();
    const Vector2 offset = v - offsetMax();
    mSizeDelta += offset;
    mAnchoredPosition += offset * mPivot;
    Changed();
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    SetAnchors(Vector2(0), Vector2(1));
    SetOffsetMin(insetMin);
    SetOffsetMax(-insetMax);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    EnsureLayout();
    const int i = static_cast<int>(axis);
    const RectTransform* p = ParentRect();
    const float parentSize = p ? p->mRect.size()[i] : 0.0f;
    Vector2 delta = mSizeDelta;
    // The anchors' span already supplies part of the size: for 300 in a parent of 400 with anchors
    // 0.25 and 0.75, the delta is 300 - 200 = 100.
    delta[i] = size - parentSize * (mAnchorMax[i] - mAnchorMin[i]);
    SetSizeDelta(delta);
}

const Rect& RectTransform::rect() const {
    EnsureLayout();
    return mRect;
}

Rect RectTransform::rectInParent() const {
    EnsureLayout();
    const Vector3& p = localPosition();
    return {mRect.x + p.x, mRect.y + p.y, mRect.width, mRect.height};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    EnsureLayout();
    const Matrix4& m = localToWorldMatrix();
    const Vector2 lo = mRect.min(), hi = mRect.max();
    return {Vector3(m * Vector4(lo.x, lo.y, 0, 1)), Vector3(m * Vector4(hi.x, lo.y, 0, 1)),
            Vector3(m * Vector4(hi.x, hi.y, 0, 1)), Vector3(m * Vector4(lo.x, hi.y, 0, 1))};
}

Rect RectTransform::WorldBounds() const {
    const auto corners = GetWorldCorners();
    Vector2 lo(corners[0]), hi(corners[0]);
    for (const Vector3& c : corners) {
        lo = glm::min(lo, Vector2(c));
        hi = glm::max(hi, Vector2(c));
    }
    return Rect::FromMinMax(lo, hi);
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screen) const {
    EnsureLayout();
    const Matrix4 inverse = worldToLocalMatrix();
    // Carries the line through the screen point along z into local space and cuts it with the
    // plane z = 0, so rotated elements work too.
    const Vector4 origin = inverse * Vector4(screen, 0, 1);
    const Vector4 direction = inverse * Vector4(0, 0, 1, 0);
    if (std::fabs(direction.z) < 1e-6f) return std::nullopt;
    const float t = -origin.z / direction.z;
    return Vector2(origin.x + t * direction.x, origin.y + t * direction.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const auto local = ScreenToLocal(screen);
    // mRect is current here because ScreenToLocal has just ensured the layout.
    return local && mRect.Contains(*local);
}

}  // namespace tw
