#pragma once
#include <vector>

#include "platform/ui/UiLinked.h"

namespace tw {

class Canvas;

// A screen-space interface layer. A root canvas (one with no canvas above it)
// covers the screen: its rectangle is the screen in canvas units and its scale
// turns canvas units into pixels, so the world space of every element under it
// is screen pixels, origin bottom-left. Canvases draw in ascending sort order
// (later in the hierarchy on top when equal). A canvas nested in another draws
// inside its parent, unless it overrides sorting and takes its own sort order.
// A name such as "Canvas Popup 2" goes on the object's tag.
class Canvas final : public UiLinked<Canvas, &RectTransform::Links::canvas> {
public:
    int sortOrder = 0;
    bool overrideSorting = false;

    // The nearest enabled canvas above this one; nullptr for a root canvas.
    Canvas* parentCanvas() const;
    Canvas* rootCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    // Canvas units to pixels (the root's scaler decides).
    float scaleFactor() const;
    // Whether this canvas draws as a layer of its own.
    bool drawsAsLayer() const { return isRootCanvas() || overrideSorting; }
    // The layer's sort order: its own, or the one of the canvas it draws inside.
    int effectiveSortOrder() const;

    // Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& All();

    // Root canvases only: fits the rectangle and scale to a screen of this size.
    void FitToScreen(Vector2 screen);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float mScaleFactor = 1.0f;
};

}  // namespace tw
