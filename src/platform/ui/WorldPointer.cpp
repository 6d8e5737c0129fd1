/*
 * Filters mouse button 0 for the world. One shared press record holds a raycast's verdict, and the
 * button queries combine that verdict with the live button state.
 */
#include "platform/ui/WorldPointer.h"

#include <cstdint>

#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/ui/UiSystem.h"

namespace tw {

namespace {
struct Press {
    std::uint64_t frame = 0;  // the frame the press began in
    bool decided = false;
    bool world = false;  // nothing of the interface took it
};
Press gPress;
}  // namespace

void WorldPointer::Decide() {
    if (!Input::GetMouseButtonDown(0)) return;
    // The flag lets a press in frame 0 be decided, although the empty record also says 0.
    if (gPress.decided && gPress.frame == Time::frameCount()) return;
    gPress.decided = true;
    gPress.frame = Time::frameCount();
    gPress.world = UiSystem::Raycast(Input::mousePosition()) == nullptr;
}

bool WorldPointer::GetDown() {
    Decide();
    return gPress.world && Input::GetMouseButtonDown(0);
}

bool WorldPointer::Get() {
    Decide();
    return gPress.world && Input::GetMouseButton(0);
}

bool WorldPointer::GetUp() {
    Decide();
    return gPress.world && Input::GetMouseButtonUp(0);
}

Vector2 WorldPointer::position() { return Input::mousePosition(); }

// A button still held then reads as no press, until a button-down is decided again.
void WorldPointer::Reset() { gPress = Press{}; }

}  // namespace tw
