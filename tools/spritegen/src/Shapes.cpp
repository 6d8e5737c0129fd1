/*
 * Builds filled regions as trees of signed-distance objects. Leaf classes compute the distance
 * from a point to a circle, polygon, stroke and so on, while the combining classes ask their child
 * shapes and merge or adjust the answers. Each class also derives a bounding box, which may be
 * larger than the region but should not cut into it. The classes stay private to this file;
 * callers get them as shared, immutable pointers from the factory functions at the end.
 */
#include "Shapes.h"

#include <limits>
#include <stdexcept>

namespace spritegen::shapes {
namespace {

constexpr float kHuge = std::numeric_limits<float>::max();

// Starts with an inverted box, so the first point replaces both corners. An empty list leaves it
// inverted, and the constructors that use this then throw.
Box boxOf(const std::vector<Vec2>& points) {
    Box b{{kHuge, kHuge}, {-kHuge, -kHuge}};
    for (Vec2 p : points) b = b.united({p, p});
    return b;
}

// Projects p onto the line and clamps to the ends. For a = (0,0), b = (10,0), p = (13,4), t is
// 1.3, clamped to 1, and the distance is 5. A zero-length segment keeps t at 0 and measures to a.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 e = b - a;
    const Vec2 w = p - a;
    const float len2 = dot(e, e);
    const float t = len2 > 0.0f ? clamp01(dot(w, e) / len2) : 0.0f;
    return length(w - e * t);
}

class Circle final : public Shape {
public:
    Circle(Vec2 c, float r) : c_(c), r_(r) {}
    float distance(Vec2 p) const override { return length(p - c_) - r_; }
    Box bounds() const override { return Box{c_, c_}.grown(r_); }

private:
    Vec2 c_;
    float r_;
};

// Close approximation of the ellipse distance (exact on the axes, within a few percent elsewhere).
class Ellipse final : public Shape {
public:
    Ellipse(Vec2 c, Vec2 r) : c_(c), r_(r) {}
    float distance(Vec2 p) const override {
        const Vec2 q = p - c_;
        // k0 is 1 on the edge, and dividing by k1 turns the excess back into length. With radii
        // (4,2) and q = (6,0), k0 is 1.5 and k1 0.375, so the result is 1.5 * 0.5 / 0.375 = 2.
        const float k0 = length(Vec2{q.x / r_.x, q.y / r_.y});
        const float k1 = length(Vec2{q.x / (r_.x * r_.x), q.y / (r_.y * r_.y)});
        // At the centre both lengths are 0 and the formula would divide 0 by 0; the depth there is
        // the shorter radius.
        if (k1 <= 0.0f) return -std::min(r_.x, r_.y);
        return k0 * (k0 - 1.0f) / k1;
    }
    Box bounds() const override { return {c_ - r_, c_ + r_}; }

private:
    Vec2 c_;
    Vec2 r_;
};

class RoundedRect final : public Shape {
public:
    // Limits the radius to half the shorter side, so an oversized one gives a pill shape instead
    // of overlapping corners.
    RoundedRect(Box b, float r) : box_(b), r_(std::min(r, std::min(b.size().x, b.size().y) * 0.5f)) {}
    float distance(Vec2 p) const override {
        const Vec2 half = box_.size() * 0.5f;
        const Vec2 d = p - box_.centre();
        // Folds the point into one quadrant, relative to the centre of the corner circle. For a
        // 20x10 box with radius 2 and d = (13,0), q is (5,-3), so the distance is 5 + 0 - 2 = 3.
        const Vec2 q{std::abs(d.x) - half.x + r_, std::abs(d.y) - half.y + r_};
        const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r_;
    }
    Box bounds() const override { return box_; }

private:
    Box box_;
    float r_;
};

// Exact polygon distance; the sign comes from the even-odd crossing count.
class Polygon final : public Shape {
public:
    // box_ is computed from v_, which works because v_ is declared first; keep the members in that
    // order.
    explicit Polygon(std::vector<Vec2> v) : v_(std::move(v)), box_(boxOf(v_)) {
        if (v_.size() < 3) throw std::invalid_argument("a polygon needs at least three points");
    }
    float distance(Vec2 p) const override {
        float best = kHuge;
        bool inside = false;
        for (std::size_t i = 0, j = v_.size() - 1; i < v_.size(); j = i++) {
            const Vec2 a = v_[i];
            const Vec2 b = v_[j];
            best = std::min(best, distanceToSegment(p, a, b));
            // Counts edges crossed by a ray going right from p. The strict comparison on both ends
            // counts a shared corner once and skips horizontal edges, so the division never sees a
            // zero height.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -best : best;
    }
    Box bounds() const override { return box_; }

private:
    std::vector<Vec2> v_;
    Box box_;
};

// Bottom tip at `tip`; the lobes reach 1.104 * k above it and 0.604 * k to each side.
class Heart final : public Shape {
public:
    // The full width is 1.208 * k_, so dividing by 1.21 makes the heart `size` wide within a
    // fraction of a percent.
    Heart(Vec2 tip, float size) : c_(tip), k_(size / 1.21f) {}
    float distance(Vec2 p) const override {
        Vec2 q = (p - c_) / k_;
        // Mirrors the left half onto the right and flips y, because the formula below has the tip
        // at the origin and y pointing up.
        q = {std::abs(q.x), -q.y};
        // Beyond the line x + y = 1 the nearest edge is the lobe, a circle around (0.25, 0.75).
        if (q.y + q.x > 1.0f) return (length(q - Vec2{0.25f, 0.75f}) - std::sqrt(2.0f) / 4.0f) * k_;
        const Vec2 toTop = q - Vec2{0.0f, 1.0f};
        // Below that line the nearest edge is either the notch at (0,1) or the diagonal side. The
        // clamp to 0 stops the diagonal at the tip.
        const Vec2 toDiagonal = q - Vec2{0.5f, 0.5f} * std::max(q.x + q.y, 0.0f);
        const float d = std::sqrt(std::min(dot(toTop, toTop), dot(toDiagonal, toDiagonal)));
        return (q.x > q.y ? d : -d) * k_;
    }
    // Rounds the lobe extents up slightly, so the box still holds the whole heart.
    Box bounds() const override { return {c_ + Vec2{-0.61f, -1.11f} * k_, c_ + Vec2{0.61f, 0.0f} * k_}; }

private:
    Vec2 c_;
    float k_;
};

class Polyline final : public Shape {
public:
    // half_ and v_ must stay declared before box_, whose initialiser reads both.
    Polyline(std::vector<Vec2> v, float width) : v_(std::move(v)), half_(width * 0.5f), box_(boxOf(v_).grown(half_)) {
        if (v_.empty()) throw std::invalid_argument("a path needs at least one point");
    }
    float distance(Vec2 p) const override {
        // Starting from the first point makes a one-point path a round dot.
        float best = length(p - v_.front());
        for (std::size_t i = 1; i < v_.size(); ++i) best = std::min(best, distanceToSegment(p, v_[i - 1], v_[i]));
        return best - half_;
    }
    Box bounds() const override { return box_; }

private:
    std::vector<Vec2> v_;
    float half_;
    Box box_;
};

class Arc final : public Shape {
public:
    // A negative sweep is stored as the same arc from its other end: start 90 with sweep -60
    // becomes start 30 with sweep 60.
    Arc(Vec2 c, float r, float start, float sweep, float width)
        : c_(c),
          r_(r),
          start_(radians(sweep >= 0.0f ? start : start + sweep)),
          sweep_(radians(std::abs(sweep))),
          half_(width * 0.5f) {}
    float distance(Vec2 p) const override {
        const Vec2 q = p - c_;
        constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
        float a = std::atan2(q.y, q.x) - start_;
        // Wraps the angle into one full turn from the start. With a start of 350 degrees, a point
        // at 10 degrees gives -340, which becomes 20.
        a -= kTurn * std::floor(a / kTurn);
        if (a <= sweep_) return std::abs(length(q) - r_) - half_;
        // Outside the sweep the nearest part is one of the two ends, which gives the round caps.
        const Vec2 e0{r_ * std::cos(start_), r_ * std::sin(start_)};
        const Vec2 e1{r_ * std::cos(start_ + sweep_), r_ * std::sin(start_ + sweep_)};
        return std::min(length(q - e0), length(q - e1)) - half_;
    }
    // Covers the full ring whatever the sweep, so it is loose for short arcs.
    Box bounds() const override { return Box{c_, c_}.grown(r_ + half_); }

private:
    Vec2 c_;
    float r_;
    float start_;
    float sweep_;
    float half_;
};

class Offset final : public Shape {
public:
    Offset(ShapePtr s, float amount) : s_(std::move(s)), amount_(amount) {}
    float distance(Vec2 p) const override { return s_->distance(p) - amount_; }
    // A shrunken shape keeps the child's box, which still contains it.
    Box bounds() const override { return s_->bounds().grown(std::max(amount_, 0.0f)); }

private:
    ShapePtr s_;
    float amount_;
};

class Outline final : public Shape {
public:
    Outline(ShapePtr s, float width) : s_(std::move(s)), half_(width * 0.5f) {}
    // The absolute value makes both sides of the edge count alike, so points within half_ of it
    // become negative.
    float distance(Vec2 p) const override { return std::abs(s_->distance(p)) - half_; }
    Box bounds() const override { return s_->bounds().grown(half_); }

private:
    ShapePtr s_;
    float half_;
};

class Union final : public Shape {
public:
    // bounds() reads the first part, so an empty list is rejected here.
    explicit Union(std::vector<ShapePtr> parts) : parts_(std::move(parts)) {
        if (parts_.empty()) throw std::invalid_argument("a union needs at least one part");
    }
    float distance(Vec2 p) const override {
        float d = kHuge;
        for (const ShapePtr& s : parts_) d = std::min(d, s->distance(p));
        return d;
    }
    Box bounds() const override {
        Box b = parts_.front()->bounds();
        for (const ShapePtr& s : parts_) b = b.united(s->bounds());
        return b;
    }

private:
    std::vector<ShapePtr> parts_;
};

class Intersection final : public Shape {
public:
    Intersection(ShapePtr a, ShapePtr b) : a_(std::move(a)), b_(std::move(b)) {}
    float distance(Vec2 p) const override { return std::max(a_->distance(p), b_->distance(p)); }
    // Parts whose boxes do not overlap give a box with min beyond max.
    Box bounds() const override { return a_->bounds().intersected(b_->bounds()); }

private:
    ShapePtr a_;
    ShapePtr b_;
};

class Difference final : public Shape {
public:
    Difference(ShapePtr from, ShapePtr cut) : from_(std::move(from)), cut_(std::move(cut)) {}
    // Negating the cut swaps its inside and outside, so the result is negative just where `from`
    // is filled and the cut is not.
    float distance(Vec2 p) const override { return std::max(from_->distance(p), -cut_->distance(p)); }
    Box bounds() const override { return from_->bounds(); }

private:
    ShapePtr from_;
    ShapePtr cut_;
};

class Transformed final : public Shape {
public:
    Transformed(ShapePtr s, Transform t) : s_(std::move(s)), t_(t) {}
    // Measures in the child's frame, then converts the length back: a local distance of 3 at scale
    // 2 is 6.
    float distance(Vec2 p) const override { return s_->distance(t_.invert(p)) * t_.scale(); }
    Box bounds() const override {
        const Box b = s_->bounds();
        // All four corners are needed, because after a rotation any of them can be the outermost.
        Box out{t_.apply(b.min), t_.apply(b.min)};
        for (Vec2 corner : {b.max, Vec2{b.min.x, b.max.y}, Vec2{b.max.x, b.min.y}})
            out = out.united({t_.apply(corner), t_.apply(corner)});
        return out;
    }

private:
    ShapePtr s_;
    Transform t_;
};

}  // namespace

ShapePtr circle(Vec2 centre, float radius) { return std::make_shared<Circle>(centre, radius); }
ShapePtr ellipse(Vec2 centre, Vec2 radii) { return std::make_shared<Ellipse>(centre, radii); }
ShapePtr rect(Box box, float cornerRadius) { return std::make_shared<RoundedRect>(box, cornerRadius); }
ShapePtr polygon(std::vector<Vec2> points) { return std::make_shared<Polygon>(std::move(points)); }

// Alternates outer and inner corners: 5 points give ten corners 36 degrees apart. Fewer than 2
// points leave too few corners, and polygon() throws.
ShapePtr star(Vec2 centre, float outerRadius, float innerRadius, int points, float degrees) {
    std::vector<Vec2> v;
    const float step = 180.0f / static_cast<float>(points);
    for (int i = 0; i < points * 2; ++i)
        v.push_back(centre + polar(i % 2 == 0 ? outerRadius : innerRadius, degrees + step * static_cast<float>(i)));
    return polygon(std::move(v));
}

// The heart is 1.104 / 1.21 = 0.912 of `size` high, so the tip lies half of that, 0.456, below the
// centre.
ShapePtr heart(Vec2 centre, float size) { return std::make_shared<Heart>(centre + Vec2{0.0f, size * 0.456f}, size); }

ShapePtr segment(Vec2 from, Vec2 to, float width) { return path({from, to}, width); }
ShapePtr path(std::vector<Vec2> points, float width) { return std::make_shared<Polyline>(std::move(points), width); }

ShapePtr arc(Vec2 centre, float radius, float startDegrees, float sweepDegrees, float width) {
    return std::make_shared<Arc>(centre, radius, startDegrees, sweepDegrees, width);
}

ShapePtr offset(ShapePtr shape, float amount) { return std::make_shared<Offset>(std::move(shape), amount); }
ShapePtr outline(ShapePtr shape, float width) { return std::make_shared<Outline>(std::move(shape), width); }
// The explicit vector selects the other overload; passing `parts` on directly would call this one
// again.
ShapePtr unite(std::initializer_list<ShapePtr> parts) { return unite(std::vector<ShapePtr>(parts)); }
ShapePtr unite(std::vector<ShapePtr> parts) { return std::make_shared<Union>(std::move(parts)); }
ShapePtr intersect(ShapePtr a, ShapePtr b) { return std::make_shared<Intersection>(std::move(a), std::move(b)); }
ShapePtr subtract(ShapePtr from, ShapePtr cut) { return std::make_shared<Difference>(std::move(from), std::move(cut)); }
ShapePtr transformed(ShapePtr shape, Transform transform) {
    return std::make_shared<Transformed>(std::move(shape), transform);
}
ShapePtr rotated(ShapePtr shape, Vec2 pivot, float degrees) {
    // The last step acts on a point first: the pivot moves to the origin, the turn happens there,
    // and the pivot moves back.
    return transformed(std::move(shape), Transform{}.translated(pivot).rotated(degrees).translated(-pivot));
}

}  // namespace spritegen::shapes
