#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/MathTypes.h"

namespace tw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The keys a desktop player uses.
enum class Key { Escape, Left, Right, Enter, Space, Count };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// Touch 0, or mouse button 0 on the desktop, in screen pixels from the bottom-left.
// Pointer events are queued by a source (the window, a script, the bot) and read
// once per frame: each frame shows at most one press and one release, so a click
// shorter than a frame still begins in one frame and ends in the next.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);

    // Sources: queue a press, a move and a release.
    static void PushDown(Vector2 position);
    static void PushMove(Vector2 position);
    static void PushUp(Vector2 position);
    // Keys and the mouse wheel, for desktop play: a key went down this frame, is held;
    // wheel notches turned this frame (positive away from the player).
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static float wheelDelta() { return sWheel; }
    // Sources: a key pressed or released, wheel notches turned.
    static void PushKey(Key key, bool down);
    static void PushWheel(float notches);
    // Files dropped on the window, oldest first, kept until a screen takes them (a drop
    // during play waits for the home screen).
    static void PushDroppedFile(std::string path);
    static std::vector<std::string> TakeDroppedFiles();
    // Drains one frame's worth of queued events (frame loop only).
    static void BeginFrame();
    static void Reset();

private:
    enum class EventType { Down, Move, Up };
    struct Event {
        EventType type;
        Vector2 position;
    };
    // Pending events; consumed ones are erased from the front, so the buffer keeps its
    // capacity and a steady stream of events allocates nothing.
    static std::vector<Event> sQueue;
    static bool sHeld, sDown, sUp;
    static constexpr int kKeys = static_cast<int>(Key::Count);
    static bool sKeyHeld[kKeys], sKeyDown[kKeys], sKeyPressed[kKeys];
    static float sWheel, sWheelPending;
    static Vector2 sPosition, sLastPosition;
    static std::vector<std::string> sDropped;
};

// A scripted source: a list of timed pointer actions fed into Input as game time
// passes. Tests and the autoplay bot drive the game through it.
class ScriptedInput {
public:
    void Press(float atTime, Vector2 position);
    void Move(float atTime, Vector2 position);
    void Release(float atTime, Vector2 position);
    // A press at `from`, moves in `steps` steps to `to` over `duration`, then a release.
    void Drag(float atTime, Vector2 from, Vector2 to, float duration, int steps = 8);
    // Feeds every action whose time has come (call once per frame before the frame).
    void Feed(float now);
    bool Empty() const { return mActions.empty(); }
    void Clear() { mActions.clear(); }

private:
    struct Action {
        float time;
        int type;
        Vector2 position;
    };
    void Add(Action action);
    std::deque<Action> mActions;
};

}  // namespace tw
