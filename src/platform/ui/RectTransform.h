#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "platform/Transform.h"
#include "platform/ui/Rect.h"

namespace tw {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;
class UiGrayscale;

// The transform of an interface element: a rectangle placed relative to its
// parent's rectangle by anchors (fractions of the parent), a pivot (fraction of
// its own rectangle), an anchored position (pivot offset from the anchor point)
// and a size delta (size beyond the anchors' span). Local rotation and scale are
// the inherited ones.
//
// The rectangle is cached: it is recomputed only when one of these values or the
// parent's rectangle changed. The local position follows the anchored position;
// moving the element through the plain transform (SetLocalPosition, a move tween)
// is taken over as a new anchored position.
class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    const Vector2& anchorMin() const { return mAnchorMin; }
    const Vector2& anchorMax() const { return mAnchorMax; }
    const Vector2& pivot() const { return mPivot; }
    const Vector2& sizeDelta() const { return mSizeDelta; }
    Vector2 anchoredPosition() const;
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const { return anchoredPosition() - mSizeDelta * mPivot; }
    Vector2 offsetMax() const { return anchoredPosition() + mSizeDelta * (Vector2(1) - mPivot); }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Fills the parent with the given insets (left, bottom) and (right, top).
    void Stretch(Vector2 insetMin = Vector2(0), Vector2 insetMax = Vector2(0));
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space (the pivot is the origin).
    const Rect& rect() const;
    // The rectangle in the parent's space, ignoring this element's rotation and scale.
    Rect rectInParent() const;
    // Corners in world space (screen pixels for screen-space canvases):
    // bottom-left, bottom-right, top-right, top-left.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The screen-aligned bounding box of the world corners.
    Rect WorldBounds() const;
    // Where a screen point falls on this element's plane, in local space; empty
    // when the element is seen edge-on.
    std::optional<Vector2> ScreenToLocal(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // Changes each time the rectangle changes (not for plain moves).
    std::uint32_t rectVersion() const { return mRectVersion; }
    // Brings the rectangle and local position up to date with the parent chain.
    void EnsureLayout() const;

    // The interface components on this object, kept for the walks of the interface pass.
    struct Links {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        RectMask* mask = nullptr;
        UiGrayscale* grayscale = nullptr;
    };
    const Links& links() const { return mLinks; }

private:
    template <class T, T* Links::*Slot>
    friend class UiLinked;
    friend class UiSystem;

    void OnParentChanged() override;
    RectTransform* ParentRect() const;
    // Layout against the parent, assuming the parent is up to date.
    void UpdateFromParent() const;
    void Changed();

    Vector2 mAnchorMin{0.5f, 0.5f};
    Vector2 mAnchorMax{0.5f, 0.5f};
    Vector2 mPivot{0.5f, 0.5f};
    mutable Vector2 mAnchoredPosition{0, 0};
    Vector2 mSizeDelta{100, 100};

    mutable Rect mRect;
    mutable std::uint32_t mRectVersion = 1;
    mutable Vector2 mAnchorReference{0, 0};  // the anchor point in the parent's space
    mutable Vector2 mWrittenPosition{0, 0};  // the local position layout last wrote
    mutable bool mLayoutValid = false;
    mutable bool mParentKnown = false;
    mutable RectTransform* mParentRect = nullptr;
    mutable std::uint32_t mSeenParentVersion = 0;
    Links mLinks;
};

}  // namespace tw
