/*
 * Builds the quads of a picture drawn whole, in nine border slices, as a partial bar or as a
 * radial sweep. The setters store a value and mark the quads dirty; at the next rebuild BuildQuads
 * fits the rectangle and passes it to the builder for the current type. The builders describe
 * parts of the sprite as fractions from 0 to 1, measured from the bottom left, and turn these into
 * texture coordinates last. Without a sprite the same shapes come out with no texture.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace tw {
namespace {
// Interface units per sprite pixel (a sprite of 100 pixels per unit draws one unit per pixel).
constexpr float kReferencePixelsPerUnit = 100.0f;

// The four axis directions, counter-clockwise from +x.
Vector2 Axis(int index) {
    static constexpr Vector2 kAxes[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // The remainder of a negative number is negative in C++, so 4 is added: index -1 gives 3, the
    // downward axis. Clockwise sweeps rely on this.
    return kAxes[((index % 4) + 4) % 4];
}
}  // namespace

template <class T>
void Image::Set(T& field, T value) {
    // An unchanged value costs no rebuild, so setters may be called each frame.
    if (field == value) return;
    field = value;
    SetVerticesDirty();
}

void Image::SetSprite(const Sprite* sprite) { Set(mSprite, sprite); }
void Image::SetType(Type type) { Set(mType, type); }
void Image::SetFillMethod(FillMethod method) { Set(mFillMethod, method); }
// Clamped before the comparison, so going from 1 to 1.5 counts as no change.
void Image::SetFillAmount(float amount) { Set(mFillAmount, Mathf::Clamp01(amount)); }
void Image::SetFillOrigin(int origin) { Set(mFillOrigin, origin); }
void Image::SetFillClockwise(bool clockwise) { Set(mFillClockwise, clockwise); }
void Image::SetPreserveAspect(bool preserve) { Set(mPreserveAspect, preserve); }
void Image::SetFillCenter(bool fill) { Set(mFillCenter, fill); }
// BuildSliced divides by this value, so it is kept above zero.
void Image::SetPixelsPerUnitMultiplier(float multiplier) { Set(mPixelsPerUnitMultiplier, std::max(0.01f, multiplier)); }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!mSprite || !rt) return;
    // A 64-pixel side becomes 64 units at 100 pixels per unit and 128 at 50.
    const Vector2 size = mSprite->size() * (kReferencePixelsPerUnit / mSprite->pixelsPerUnit);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

void Image::AddQuad(const Rect& area, Vector2 fractionMin, Vector2 fractionMax, std::vector<LocalQuad>& out) const {
    // Dropping empty areas lets BuildSliced pass zero-width borders without testing for them.
    if (area.width <= 0 || area.height <= 0) return;
    LocalQuad q;
    q.corners = {area.min(), Vector2(area.x + area.width, area.y), area.max(), Vector2(area.x, area.y + area.height)};
    const Vector2 fractions[4] = {
        fractionMin, {fractionMax.x, fractionMin.y}, fractionMax, {fractionMin.x, fractionMax.y}};
    // The fractions follow the order of the corners. The plain fallback flips y because texture
    // coordinates start at the top.
    for (int i = 0; i < 4; ++i)
        q.uvs[i] = mSprite ? mSprite->UvAt(fractions[i]) : Vector2(fractions[i].x, 1 - fractions[i].y);
    q.texture = mSprite ? mSprite->texture.get() : nullptr;
    out.push_back(q);
}

void Image::BuildQuads(const RectTransform& rt, float, std::vector<LocalQuad>& out) {
    Rect r = rt.rect();
    // Sliced images are left out because their middle is meant to stretch. For a square sprite in
    // a 200 by 100 rectangle with pivot x 0.5, the width becomes 100 and x moves right by 50.
    if (mPreserveAspect && mSprite && mType != Type::Sliced && r.width > 0 && r.height > 0) {
        // Shrink one side to the sprite's proportions, keeping the pivot where it is.
        const float spriteAspect = mSprite->aspect();
        if (spriteAspect > r.width / r.height) {
            const float height = r.width / spriteAspect;
            r.y += (r.height - height) * rt.pivot().y;
            r.height = height;
        } else {
            const float width = r.height * spriteAspect;
            r.x += (r.width - width) * rt.pivot().x;
            r.width = width;
        }
    }
    switch (mType) {
    case Type::Simple: AddQuad(r, Vector2(0), Vector2(1), out); break;
    case Type::Sliced: BuildSliced(r, out); break;
    case Type::Filled: BuildFilled(r, out); break;
    }
}

void Image::BuildSliced(const Rect& r, std::vector<LocalQuad>& out) const {
    if (!mSprite || !mSprite->hasBorder() || mSprite->rect.width <= 0 || mSprite->rect.height <= 0) {
        AddQuad(r, Vector2(0), Vector2(1), out);
        return;
    }
    // Border widths in local units, shrunk together when the rectangle is smaller than both.
    Vector4 b = mSprite->border * (kReferencePixelsPerUnit / mSprite->pixelsPerUnit / mPixelsPerUnitMultiplier);
    // The border holds left, bottom, right, top in x, y, z, w. Left and right borders of 30 in a
    // width of 40 are scaled by 2/3 to 20 each, leaving no middle column. Each axis shrinks on its
    // own.
    if (b.x + b.z > r.width && b.x + b.z > 0) {
        const float k = r.width / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0) {
        const float k = r.height / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    const Vector2 spriteSize = mSprite->size();
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    // These use the sprite's own border, not the scaled one: shrinking or the multiplier changes
    // how large a slice is drawn, not which part of the sprite it shows. A border of 16 on a side
    // of 64 cuts at 0.25 and 0.75.
    const float fx[4] = {0, mSprite->border.x / spriteSize.x, 1 - mSprite->border.z / spriteSize.x, 1};
    const float fy[4] = {0, mSprite->border.y / spriteSize.y, 1 - mSprite->border.w / spriteSize.y, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !mFillCenter) continue;
            AddQuad(Rect::FromMinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}), {fx[col], fy[row]},
                    {fx[col + 1], fy[row + 1]}, out);
        }
}

void Image::BuildFilled(const Rect& r, std::vector<LocalQuad>& out) const {
    if (mFillAmount <= 0) return;
    if (mFillMethod == FillMethod::Radial360) {
        BuildRadial(r, out);
        return;
    }
    const int axis = mFillMethod == FillMethod::Horizontal ? 0 : 1;
    Rect area = r;
    Vector2 fmin(0), fmax(1);
    // The picture is cropped, not squeezed. With width 200 and amount 0.25 from the right, the
    // area is 50 wide, starts 150 further right and shows fractions 0.75 to 1. An origin other
    // than 1 fills from the left or bottom.
    const float length = r.size()[axis] * mFillAmount;
    if (mFillOrigin == 1) {  // from the right or the top
        (axis == 0 ? area.x : area.y) += r.size()[axis] - length;
        fmin[axis] = 1 - mFillAmount;
    } else {
        fmax[axis] = mFillAmount;
    }
    (axis == 0 ? area.width : area.height) = length;
    AddQuad(area, fmin, fmax, out);
}

// The circle is swept from the origin's direction in four quarters, each a square
// from the centre to a corner, measured in the rectangle's own proportions.
void Image::BuildRadial(const Rect& r, std::vector<LocalQuad>& out) const {
    static constexpr int kStartAxis[4] = {3, 0, 1, 2};  // bottom, right, top, left
    const int start = kStartAxis[((mFillOrigin % 4) + 4) % 4];
    const int step = mFillClockwise ? -1 : 1;
    const Vector2 center = r.center();
    const Vector2 half = r.size() * 0.5f;
    for (int quarter = 0; quarter < 4; ++quarter) {
        // An amount of 0.625 gives 2.5 quarters: parts 1, 1 and 0.5, after which the loop ends.
        const float part = Mathf::Clamp01(mFillAmount * 4.0f - static_cast<float>(quarter));
        if (part <= 0) break;
        const Vector2 a = Axis(start + step * quarter);
        const Vector2 b = Axis(start + step * (quarter + 1));
        const float angle = part * 0.5f * Mathf::PI;
        Vector2 points[4];
        points[0] = Vector2(0);
        points[1] = a;
        // Up to 45 degrees the sweep's edge meets the square's first side, so the shape is a
        // triangle with its last point doubled. Past that it includes the corner a + b and ends on
        // the far side; a full quarter ends at b. The small margin absorbs rounding at exactly 45
        // degrees.
        if (angle <= 0.25f * Mathf::PI + 1e-6f) {
            points[2] = points[3] = a + b * std::tan(angle);
        } else {
            points[2] = a + b;
            points[3] = b + a * std::tan(0.5f * Mathf::PI - angle);
        }
        // A negative cross product means b lies clockwise from a. Swapping the two outer points
        // reverses the order while the centre stays first.
        if (a.x * b.y - a.y * b.x < 0) std::swap(points[1], points[3]);  // keep the corners counter-clockwise
        LocalQuad q;
        for (int i = 0; i < 4; ++i) {
            q.corners[i] = center + points[i] * half;
            // Maps -1 to 1 around the centre onto 0 to 1 across the sprite, so the sweep uncovers
            // the picture in place.
            const Vector2 fraction = (points[i] + Vector2(1)) * 0.5f;
            q.uvs[i] = mSprite ? mSprite->UvAt(fraction) : Vector2(fraction.x, 1 - fraction.y);
        }
        q.texture = mSprite ? mSprite->texture.get() : nullptr;
        out.push_back(q);
    }
}

}  // namespace tw
