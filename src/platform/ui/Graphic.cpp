/*
 * Turns a graphic's local quads into screen quads and hands them to a draw list. Refresh caches
 * both stages and redoes only what the version counters show to be stale; Emit then works on
 * copies, applying colour, alpha, grey and clip. Colour and tint changes therefore need no
 * rebuild, but Refresh must run before Emit for positions to be current.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"

namespace tw {
namespace {
Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

Color Graphic::drawColor() const { return Multiply(color, mTint); }

// A disabled canvas is passed over in favour of one further up, but an ancestor without a
// RectTransform ends the search with null.
Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        const auto* rt = dynamic_cast<const RectTransform*>(t);
        if (!rt) return nullptr;
        if (Canvas* c = rt->links().canvas; c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

void Graphic::Refresh(const RectTransform& rt) {
    // Layout must settle first, or the versions and matrix read below could describe the old
    // rectangle.
    rt.EnsureLayout();
    const std::uint32_t transformVersion = rt.version();
    const bool moved = transformVersion != mBuiltTransformVersion || &rt != mBuiltFor;
    const bool changed = mVersion != mBuiltVersion || rt.rectVersion() != mBuiltRectVersion || &rt != mBuiltFor;
    if (!moved && !changed) return;
    const Matrix4& world = rt.localToWorldMatrix();
    // Length of the matrix's y column: a unit step up that covers 2 pixels gives 2, whatever the
    // rotation.
    const float pixelsPerUnit = glm::length(Vector3(world[1]));
    const int scaleKey = PixelScaleKey(rt, pixelsPerUnit);
    // A plain move skips this and only transforms the stored local quads again. The first call
    // always builds, since mVersion starts at 1 and mBuiltVersion at 0.
    if (changed || scaleKey != mBuiltScaleKey) {
        mLocal.clear();
        BuildQuads(rt, pixelsPerUnit, mLocal);
        mBuiltVersion = mVersion;
        mBuiltRectVersion = rt.rectVersion();
        mBuiltScaleKey = scaleKey;
    }
    mBuiltTransformVersion = transformVersion;
    mBuiltFor = &rt;
    // As much room as the local quads keep, so that a longer text later needs no more.
    mScreen.reserve(mLocal.capacity());
    mOwnColor.reserve(mLocal.capacity());
    mScreen.resize(mLocal.size());
    mOwnColor.resize(mLocal.size());
    Vector2 lo(0), hi(0);
    for (std::size_t i = 0; i < mLocal.size(); ++i) {
        const LocalQuad& local = mLocal[i];
        Quad2D& quad = mScreen[i];
        for (int c = 0; c < 4; ++c) {
            const Vector4 p = world * Vector4(local.corners[c], 0, 1);
            quad.corners[c] = Vector2(p);
            // Starting from the first corner keeps the screen origin out of the bounds. With no
            // quads the bounds are an empty rectangle at zero.
            if (i == 0 && c == 0) lo = hi = quad.corners[c];
            lo = glm::min(lo, quad.corners[c]);
            hi = glm::max(hi, quad.corners[c]);
        }
        quad.uvs = local.uvs;
        quad.color = local.color;
        quad.texture = local.texture;
        mOwnColor[i] = local.ownColor;
    }
    mScreenBounds = Rect::FromMinMax(lo, hi);
}

void Graphic::Emit(DrawList2D& list, float alpha, bool gray, const Rect* clip) const {
    if (mScreen.empty()) return;
    if (clip && !clip->Overlaps(mScreenBounds)) return;
    const Color base = drawColor();
    // Alphas multiply: a graphic at 0.5 in a group at 0.5 draws an opaque quad at 0.25.
    const float baseAlpha = base.a * alpha;
    if (baseAlpha <= 0.0f) return;
    const bool desaturate = gray || grayscale;
    for (std::size_t i = 0; i < mScreen.size(); ++i) {
        // A copy, so the stored quads keep their built colours and can be emitted again with
        // another alpha or clip.
        Quad2D quad = mScreen[i];
        quad.color = mOwnColor[i] ? Color(quad.color.r, quad.color.g, quad.color.b, quad.color.a * baseAlpha)
                                  : Color(quad.color.r * base.r, quad.color.g * base.g, quad.color.b * base.b,
                                          quad.color.a * baseAlpha);
        if (quad.color.a <= 0.0f) continue;
        quad.grayscale = desaturate;
        // Quads are not cut here; the clip rectangle travels with each one.
        if (clip) {
            quad.clipped = true;
            quad.clip = Vector4(clip->x, clip->y, clip->width, clip->height);
        }
        list.Add(quad);
    }
}

}  // namespace tw
