#pragma once
#include <vector>

#include "platform/MathTypes.h"

namespace tw {

class Canvas;
class DrawList2D;
class Graphic;
class RectTransform;
namespace detail {
struct UiWalkState;
}

// The interface pass, once per frame after LateUpdate (Engine::onLateFrame):
// routes the pointer (EventSystem), then walks the active canvases back to front
// and fills DrawList2D::Frame() with their quads in screen pixels. Layout, quads
// and text are rebuilt only where something changed; a steady frame allocates
// nothing. The graphics that take the pointer are remembered, in drawing order,
// for the next frame's pointer routing.
class UiSystem {
public:
    // Hooks the pass into the frame and registers the sprite loader.
    static void Install();
    // The whole pass: pointer routing, then drawing.
    static void LateFrame();
    // Fits the root canvases to the screen and fills the draw list.
    static void Draw();
    // The topmost graphic drawn by the last pass that takes the pointer at `screen`.
    static Graphic* Raycast(Vector2 screen);
    // The canvas layers of the last pass, back to front.
    static const std::vector<Canvas*>& layers();

private:
    static void Walk(DrawList2D& list, const RectTransform& rt, detail::UiWalkState state, const Canvas* layer);
};

}  // namespace tw
