#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/ui/UiLinked.h"

namespace tw {

class Canvas;

// One quad of a graphic in its rectangle's local space. A quad with its own colour
// (a coloured run of text) takes only the graphic's alpha; the others are tinted
// by the graphic's colour.
struct LocalQuad {
    std::array<Vector2, 4> corners{};  // bottom-left, bottom-right, top-right, top-left
    std::array<Vector2, 4> uvs{Vector2(0, 1), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0)};
    Color color = Color::White();
    const Texture* texture = nullptr;
    bool ownColor = false;
};

// Something drawn on an interface element: a colour, a switch for receiving the
// pointer, a desaturation switch, and the quads that make it up. The quads are
// built in local space only after the graphic, its rectangle or its pixel scale
// changed, and moved to screen pixels only after the element moved; colours,
// alphas and clipping are applied as they are handed to the draw list.
class Graphic : public UiLinked<Graphic, &RectTransform::Links::graphic> {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    bool grayscale = false;

    // A colour multiplied in by controls (their pressed and disabled looks).
    const Color& tint() const { return mTint; }
    void SetTint(const Color& tint) { mTint = tint; }
    // The colour the graphic draws with, before group alphas.
    Color drawColor() const;
    // The nearest enabled canvas at or above this element.
    Canvas* canvas() const;

    // Asks for the quads to be built again (after a change of what they show).
    void SetVerticesDirty() { ++mVersion; }

    // Brings the quads up to date with `rt` (this graphic's rectangle).
    void Refresh(const RectTransform& rt);
    // The screen-aligned bounds of the quads after Refresh.
    const Rect& screenBounds() const { return mScreenBounds; }
    // Appends the quads to `list` with the group alpha and grey switch applied,
    // clipped to `clip` when given. Refresh first.
    void Emit(DrawList2D& list, float alpha, bool gray, const Rect* clip) const;
    // The quads in screen pixels after Refresh, colours as built.
    const std::vector<Quad2D>& screenQuads() const { return mScreen; }

protected:
    // Fills `out` (emptied) with the quads for the rectangle of `rt`;
    // `pixelsPerUnit` is how many screen pixels one local unit covers.
    virtual void BuildQuads(const RectTransform& rt, float pixelsPerUnit, std::vector<LocalQuad>& out) = 0;
    // A key for the pixel scale when the quads depend on it (text picks its glyph
    // pictures by size); the quads are rebuilt when it changes.
    virtual int PixelScaleKey(const RectTransform& /*rt*/, float /*pixelsPerUnit*/) const { return 0; }

private:
    std::vector<LocalQuad> mLocal;
    std::vector<Quad2D> mScreen;
    std::vector<bool> mOwnColor;
    Rect mScreenBounds;
    Color mTint = Color::White();
    std::uint32_t mVersion = 1;
    std::uint32_t mBuiltVersion = 0;
    std::uint32_t mBuiltRectVersion = 0;
    std::uint32_t mBuiltTransformVersion = 0;
    int mBuiltScaleKey = -1;
    const RectTransform* mBuiltFor = nullptr;
};

}  // namespace tw
