/*
 * Rasterises shapes into the target bitmap. fill() and shadow() differ only in how they turn
 * signed distance into coverage; both hand that function to cover(), which visits the pixels that
 * may be touched, maps their centres back to local units and blends the paint scaled by coverage.
 * The current transform applies to every call until it is changed or restored.
 */
#include "Painter.h"

#include <cmath>
#include <stdexcept>

namespace spritegen {

void Painter::restore() {
    if (stack_.empty()) throw std::logic_error("Painter::restore without save");
    transform_ = stack_.back();
    stack_.pop_back();
}

void Painter::fill(const Shape& shape, const Paint& paint, int paintSamples) {
    const float toPixels = transform_.scale();
    // Coverage reaches zero half a pixel outside the edge, so a margin of one pixel, converted to
    // local units, is enough.
    cover(
        shape.bounds(), 1.0f / toPixels, [&](Vec2 local) { return clamp01(0.5f - shape.distance(local) * toPixels); },
        paint, paintSamples);
}

void Painter::fill(const Shape& shape, Color colour) { fill(shape, SolidPaint(colour)); }

void Painter::shadow(const Shape& shape, Color colour, float blur, Vec2 offset) {
    // The lower bound keeps a blur of 0 from dividing by zero.
    const float sigma = std::max(blur * 0.5f, 1e-4f);
    const Box bounds = shape.bounds();
    cover(
        {bounds.min + offset, bounds.max + offset}, 3.0f * sigma,
        [&](Vec2 local) {
            // Gives 0.5 on the edge and about 0.16 one sigma outside. At the margin of three sigma
            // it is near 0.001, so the cut-off is not noticeable.
            return 0.5f * std::erfc(shape.distance(local - offset) / (sigma * std::numbers::sqrt2_v<float>));
        },
        SolidPaint(colour), 1);
}

template <typename CoverageAt>
void Painter::cover(Box localBounds, float margin, CoverageAt coverageAt, const Paint& paint, int paintSamples) {
    const Box b = localBounds.grown(margin);
    Box device{transform_.apply(b.min), transform_.apply(b.min)};
    // All four corners are mapped because under rotation any of them can become the extreme one.
    for (Vec2 corner : {b.max, Vec2{b.min.x, b.max.y}, Vec2{b.max.x, b.min.y}}) {
        const Vec2 d = transform_.apply(corner);
        device = device.united({d, d});
    }
    // Clamping to the bitmap leaves the loops empty for shapes that lie entirely outside it.
    const int x0 = std::max(0, static_cast<int>(std::floor(device.min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(device.min.y)) - 1);
    const int x1 = std::min(target_.width(), static_cast<int>(std::ceil(device.max.x)) + 1);
    const int y1 = std::min(target_.height(), static_cast<int>(std::ceil(device.max.y)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 local = transform_.invert({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float coverage = coverageAt(local);
            if (coverage <= 0.0f) continue;
            target_.blend(x, y, Premul::of(samplePaint(paint, x, y, paintSamples)) * coverage);
        }
    }
}

Color Painter::samplePaint(const Paint& paint, int x, int y, int samples) const {
    if (samples <= 1) return paint.at(transform_.invert({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
    Premul sum;
    const float step = 1.0f / static_cast<float>(samples);
    for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
            const Vec2 device{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * step,
                              static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * step};
            // Samples are summed premultiplied so that transparent ones add no colour. With
            // samples = 2 they sit at 0.25 and 0.75 in each direction and weigh a quarter each.
            sum = sum + Premul::of(paint.at(transform_.invert(device)));
        }
    }
    return (sum * (step * step)).straight();
}

}  // namespace spritegen
