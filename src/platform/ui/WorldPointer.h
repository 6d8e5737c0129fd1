#pragma once
#include "platform/MathTypes.h"

namespace tw {

// Touch 0 (mouse button 0) as the world under the interface sees it: the pointer goes
// to the interface first, and the world gets only the presses nothing of it takes. A
// press belongs to the interface when a graphic that takes the pointer lies under it
// (a button, a list, a dialog's dimmed background); its moves and its release then
// never reach the world. A press on free ground stays the world's until it ends,
// wherever it moves. Each press is decided once, in its own frame, against the
// graphics the event system routes that frame, so the two never disagree.
class WorldPointer {
public:
    // A press of the world's began this frame.
    static bool GetDown();
    // A press of the world's is down this frame (its last frame included).
    static bool Get();
    // A press of the world's ended this frame.
    static bool GetUp();
    static Vector2 position();

    // Decides the press of this frame, if there is one (the event system calls it first).
    static void Decide();
    // Forgets the press in progress (with the event system's).
    static void Reset();
};

}  // namespace tw
