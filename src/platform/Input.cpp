/*
 * Turns queued pointer, key and wheel events into a state that game code reads frame by frame.
 * Sources may push at any time; BeginFrame then takes as many pointer events as one frame can show
 * and moves the pending presses and wheel notches into the values the getters return.
 * ScriptedInput is one such source: it keeps its actions sorted by time, and Feed passes the due
 * ones through the same Push calls, so it has to run before BeginFrame for them to count in that
 * frame.
 */
#include "platform/Input.h"

#include <algorithm>
#include <utility>

namespace tw {

std::vector<Input::Event> Input::sQueue;
std::vector<std::string> Input::sDropped;
bool Input::sHeld = false;
bool Input::sDown = false;
bool Input::sUp = false;
Vector2 Input::sPosition{0, 0};
Vector2 Input::sLastPosition{0, 0};
bool Input::sKeyHeld[Input::kKeys] = {};
bool Input::sKeyDown[Input::kKeys] = {};
bool Input::sKeyPressed[Input::kKeys] = {};
float Input::sWheel = 0;
float Input::sWheelPending = 0;

bool Input::GetMouseButtonDown(int button) { return button == 0 && sDown; }
// sHeld is already false in the release frame, so sUp keeps the button reading as held until that
// frame is over.
bool Input::GetMouseButton(int button) { return button == 0 && (sHeld || sUp); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && sUp; }
Vector2 Input::mousePosition() { return sPosition; }
int Input::touchCount() { return (sHeld || sUp) ? 1 : 0; }

// The index is ignored, and a Touch is filled in even when nothing is down, so touchCount has to
// be asked first.
Touch Input::GetTouch(int) {
    Touch t;
    t.position = sPosition;
    t.deltaPosition = sPosition - sLastPosition;
    if (sDown)
        t.phase = TouchPhase::Began;
    else if (sUp)
        t.phase = TouchPhase::Ended;
    else
        t.phase = t.deltaPosition == Vector2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
    return t;
}

void Input::PushDown(Vector2 position) { sQueue.push_back({EventType::Down, position}); }
void Input::PushMove(Vector2 position) { sQueue.push_back({EventType::Move, position}); }
void Input::PushUp(Vector2 position) { sQueue.push_back({EventType::Up, position}); }

// Key::Count is the length of the key arrays, so it is turned away before it can index past their
// end.
bool Input::GetKeyDown(Key key) { return key != Key::Count && sKeyDown[static_cast<int>(key)]; }
bool Input::GetKey(Key key) { return key != Key::Count && (sKeyHeld[static_cast<int>(key)] || GetKeyDown(key)); }

// A press shows as down in the next frame even when its release came before it.
void Input::PushKey(Key key, bool down) {
    if (key == Key::Count) return;
    const int k = static_cast<int>(key);
    // Only a change from up to down counts, so a key repeating while held gives no new press.
    if (down && !sKeyHeld[k]) sKeyPressed[k] = true;
    sKeyHeld[k] = down;
}

void Input::PushWheel(float notches) { sWheelPending += notches; }

void Input::PushDroppedFile(std::string path) { sDropped.push_back(std::move(path)); }

std::vector<std::string> Input::TakeDroppedFiles() { return std::exchange(sDropped, {}); }

void Input::BeginFrame() {
    for (int k = 0; k < kKeys; ++k) {
        sKeyDown[k] = sKeyPressed[k];
        sKeyPressed[k] = false;
    }
    sWheel = sWheelPending;
    sWheelPending = 0;
    // Taken before the queue is read, so deltaPosition spans all moves merged into this frame:
    // from (0, 0), moves to (3, 0) and (5, 0) give (5, 0).
    sLastPosition = sPosition;
    sDown = false;
    sUp = false;
    std::size_t used = 0;
    while (used < sQueue.size()) {
        const Event e = sQueue[used];
        if (e.type == EventType::Down) {
            if (sDown || sUp || sHeld) break;  // one press per frame; a press after a release waits
            ++used;
            sDown = sHeld = true;
            // Both positions jump to the press, so the way from the pointer's earlier place is not
            // taken for a drag.
            sPosition = sLastPosition = e.position;
        } else if (e.type == EventType::Up) {
            // A release with no press before it is dropped, or it would show as the end of a touch
            // that never began.
            if (!sHeld) {
                ++used;
                continue;
            }
            if (sDown) break;  // a release in the press frame shows next frame
            ++used;
            sPosition = e.position;
            sHeld = false;
            sUp = true;
            break;
        } else {
            ++used;
            sPosition = e.position;
        }
    }
    sQueue.erase(sQueue.begin(), sQueue.begin() + static_cast<std::ptrdiff_t>(used));
}

void Input::Reset() {
    sQueue.clear();
    sHeld = sDown = sUp = false;
    for (int k = 0; k < kKeys; ++k) sKeyHeld[k] = sKeyDown[k] = sKeyPressed[k] = false;
    sWheel = sWheelPending = 0;
    sDropped.clear();
    sPosition = sLastPosition = Vector2(0, 0);
}

void ScriptedInput::Add(Action action) {
    // upper_bound places an action after those of equal time, so actions due together keep the
    // order they were added in. Drag relies on this: its last move and its release share one time.
    auto it = std::upper_bound(mActions.begin(), mActions.end(), action.time,
                               [](float t, const Action& a) { return t < a.time; });
    mActions.insert(it, action);
}

void ScriptedInput::Press(float atTime, Vector2 position) { Add({atTime, 0, position}); }
void ScriptedInput::Move(float atTime, Vector2 position) { Add({atTime, 1, position}); }
void ScriptedInput::Release(float atTime, Vector2 position) { Add({atTime, 2, position}); }

void ScriptedInput::Drag(float atTime, Vector2 from, Vector2 to, float duration, int steps) {
    Press(atTime, from);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // With from (0, 0), to (10, 0), a duration of 0.5 and 2 steps, a drag at time 1 moves to
        // (5, 0) at 1.25 and to (10, 0) at 1.5.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(atTime + duration * t, Lerp(from, to, t));
    }
    Release(atTime + duration, to);
}

void ScriptedInput::Feed(float now) {
    while (!mActions.empty() && mActions.front().time <= now) {
        const Action a = mActions.front();
        mActions.pop_front();
        if (a.type == 0)
            Input::PushDown(a.position);
        else if (a.type == 1)
            Input::PushMove(a.position);
        else
            Input::PushUp(a.position);
    }
}

}  // namespace tw
