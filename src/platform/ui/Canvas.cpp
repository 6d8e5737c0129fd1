/*
 * Keeps a registry of enabled canvases and works out nesting by walking up the transforms. Scale
 * and sort order come from that walk: the root supplies the scale, and the nearest canvas drawing
 * as a layer supplies the order. FitToScreen sets the scale that scaleFactor later reads.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/ui/CanvasScaler.h"

namespace tw {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::OnEnable() {
    if (!rectTransform()) {
        Log::Error("Canvas on \"" + gameObject()->name + "\" needs a RectTransform; it will not draw.");
        return;
    }
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    auto& all = Registry();
    // Also harmless for a canvas that OnEnable refused to register, since nothing matches.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Canvas* Canvas::parentCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        const auto* rt = dynamic_cast<const RectTransform*>(t);
        // A plain transform ends the interface tree, so a canvas beyond it does not count as a
        // parent.
        if (!rt) return nullptr;
        if (Canvas* c = rt->links().canvas; c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    while (Canvas* up = root->parentCanvas()) root = up;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root->mScaleFactor;
}

int Canvas::effectiveSortOrder() const {
    // The loop ends at the root at the latest, because a root always draws as a layer.
    const Canvas* c = this;
    while (!c->drawsAsLayer()) c = c->parentCanvas();
    return c->sortOrder;
}

void Canvas::FitToScreen(Vector2 screen) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const float scale = scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.0f;
    mScaleFactor = scale;
    // Anchoring to the corner with a central pivot puts the canvas centre at half the screen. At
    // scale 2, a 2160 x 3840 screen gives a 1080 x 1920 rectangle positioned at (1080, 1920).
    rt->SetAnchors(Vector2(0), Vector2(0));
    rt->SetPivot(Vector2(0.5f));
    rt->SetSizeDelta(screen / scale);
    rt->SetAnchoredPosition(screen * 0.5f);
    if (rt->localScale() != Vector3(scale, scale, 1)) rt->SetLocalScale(Vector3(scale, scale, 1));
}

}  // namespace tw
