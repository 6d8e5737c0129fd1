#pragma once
#include "platform/GameObject.h"
#include "platform/ui/PointerEvents.h"

namespace tw {

// Routes touch 0 (mouse button 0) to the interface. On a press it finds the
// topmost graphic that takes the pointer (canvases of higher sort order first,
// then what is drawn later; groups that do not block raycasts and inactive
// objects let it through) and the press, click and drag handlers on it or above
// it. A click fires when the release lands on the same click handler without a
// drag having started. Runs in the interface pass, once per frame. What it does not
// take goes on to the world (WorldPointer).
class EventSystem {
public:
    // How far (pixels) a press must move before it becomes a drag.
    static float dragThreshold;

    static void Process();
    // True when the pointer (or `screen`) is over a graphic that takes the pointer;
    // game code uses it to ignore touches meant for the interface.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(Vector2 screen);
    // The object under the current press, if any.
    static GameObject* pressedObject();
    static bool isDragging();
    // Forgets the press in progress, the world's too (scene teardown, tests).
    static void Reset();
};

}  // namespace tw
