#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace tw {

// A sprite (or a plain colour without one) drawn in the element's rectangle:
// stretched (Simple), nine-sliced by the sprite's border (Sliced), or partly
// filled (Filled: horizontally, vertically or radially by fillAmount from a fill
// origin). The sprite is not owned; it must outlive the image (sprites from the
// resource store do).
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: horizontal 0 = left, 1 = right; vertical 0 = bottom, 1 = top;
    // radial 0 = bottom, 1 = right, 2 = top, 3 = left.

    const Sprite* sprite() const { return mSprite; }
    void SetSprite(const Sprite* sprite);
    Type type() const { return mType; }
    void SetType(Type type);
    FillMethod fillMethod() const { return mFillMethod; }
    void SetFillMethod(FillMethod method);
    float fillAmount() const { return mFillAmount; }
    void SetFillAmount(float amount);
    int fillOrigin() const { return mFillOrigin; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return mFillClockwise; }
    void SetFillClockwise(bool clockwise);
    // Keeps the sprite's proportions inside the rectangle (Simple and Filled).
    bool preserveAspect() const { return mPreserveAspect; }
    void SetPreserveAspect(bool preserve);
    // Sliced: whether the middle part is drawn.
    bool fillCenter() const { return mFillCenter; }
    void SetFillCenter(bool fill);
    // Sliced: border widths are divided by this (2 halves the corners).
    float pixelsPerUnitMultiplier() const { return mPixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

protected:
    void BuildQuads(const RectTransform& rt, float pixelsPerUnit, std::vector<LocalQuad>& out) override;

private:
    void AddQuad(const Rect& area, Vector2 fractionMin, Vector2 fractionMax, std::vector<LocalQuad>& out) const;
    void BuildSliced(const Rect& r, std::vector<LocalQuad>& out) const;
    void BuildFilled(const Rect& r, std::vector<LocalQuad>& out) const;
    void BuildRadial(const Rect& r, std::vector<LocalQuad>& out) const;
    template <class T>
    void Set(T& field, T value);

    const Sprite* mSprite = nullptr;
    Type mType = Type::Simple;
    FillMethod mFillMethod = FillMethod::Radial360;
    float mFillAmount = 1.0f;
    int mFillOrigin = 0;
    bool mFillClockwise = true;
    bool mPreserveAspect = false;
    bool mFillCenter = true;
    float mPixelsPerUnitMultiplier = 1.0f;
};

}  // namespace tw
