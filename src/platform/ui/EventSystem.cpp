/*
 * Turns the mouse state into press, drag and click calls on interface components. Process reads
 * the input and passes it to OnPress, OnMove and OnRelease, which share the current press in
 * gPress. OnPress picks the handlers for the whole gesture, so later moves go to the component
 * first pressed, wherever the pointer is by then.
 */
#include "platform/ui/EventSystem.h"

#include "platform/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldPointer.h"

namespace tw {

float EventSystem::dragThreshold = 10.0f;

namespace {
struct Press {
    bool active = false;
    bool dragging = false;
    Vector2 pressPosition{0, 0};
    Vector2 lastPosition{0, 0};
    Ref<GameObject> hit;
    // These can sit on different objects, such as a button inside a dragged list.
    Ref<Component> down, click, drag;
};
Press gPress;

// The first live handler of kind I on `object` or above it.
template <class I>
Component* FindHandler(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return c.get();
    return nullptr;
}

template <class I>
I* As(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c ? dynamic_cast<I*>(c) : nullptr;
}

PointerEventData Data(Vector2 position, Vector2 delta) { return {position, gPress.pressPosition, delta}; }

void OnPress(Vector2 position) {
    gPress = Press{};
    // Set even when nothing is hit; the handlers then stay empty and the press does nothing.
    gPress.active = true;
    gPress.pressPosition = gPress.lastPosition = position;
    Graphic* hit = UiSystem::Raycast(position);
    if (!hit) return;
    GameObject* object = hit->gameObject();
    gPress.hit = object;
    gPress.down = FindHandler<IPointerDownHandler>(object);
    gPress.click = FindHandler<IPointerClickHandler>(object);
    gPress.drag = FindHandler<IDragHandler>(object);
    if (auto* h = As<IPointerDownHandler>(gPress.down)) h->OnPointerDown(Data(position, Vector2(0)));
}

void OnMove(Vector2 position) {
    const Vector2 delta = position - gPress.lastPosition;
    gPress.lastPosition = position;
    // Distance is measured straight from the press point: from (100, 100) to (106, 108) is exactly
    // 10 and starts a drag at the default threshold.
    if (!gPress.dragging && gPress.drag && glm::length(position - gPress.pressPosition) >= EventSystem::dragThreshold) {
        gPress.dragging = true;
        if (auto* h = As<IBeginDragHandler>(gPress.drag)) h->OnBeginDrag(Data(position, delta));
        if (gPress.down.Get() != gPress.drag.Get()) {  // the drag takes the press from the control
            if (auto* h = As<IPointerUpHandler>(gPress.down)) h->OnPointerUp(Data(position, delta));
            // Cleared so that OnRelease does not send a second pointer-up.
            gPress.down = nullptr;
        }
        // A gesture that became a drag no longer clicks, even if it ends where it began.
        gPress.click = nullptr;
    }
    if (gPress.dragging)
        if (auto* h = As<IDragHandler>(gPress.drag)) h->OnDrag(Data(position, delta));
}

void OnRelease(Vector2 position) {
    const PointerEventData data = Data(position, Vector2(0));
    if (auto* h = As<IPointerUpHandler>(gPress.down)) h->OnPointerUp(data);
    if (Component* click = gPress.click.Get()) {
        Graphic* hit = UiSystem::Raycast(position);
        // Handlers are compared, not graphics, so pressing a button's label and releasing on its
        // background still clicks.
        if (hit && FindHandler<IPointerClickHandler>(hit->gameObject()) == click)
            if (auto* h = As<IPointerClickHandler>(gPress.click)) h->OnPointerClick(data);
    }
    if (gPress.dragging)
        if (auto* h = As<IEndDragHandler>(gPress.drag)) h->OnEndDrag(data);
    // Cleared last, so isDragging still answers true inside OnEndDrag.
    gPress = Press{};
}
}  // namespace

void EventSystem::Process() {
    WorldPointer::Decide();
    const Vector2 position = Input::mousePosition();
    if (Input::GetMouseButtonDown(0))
        OnPress(position);
    else if (gPress.active && position != gPress.lastPosition)
        OnMove(position);
    // Not an else branch: a press and release in one frame are both handled, and a last move is
    // applied before the release, so it can still turn a click into a drag.
    if (Input::GetMouseButtonUp(0) && gPress.active) OnRelease(position);
}

bool EventSystem::IsPointerOverUI() { return IsPointerOverUI(Input::mousePosition()); }

bool EventSystem::IsPointerOverUI(Vector2 screen) { return UiSystem::Raycast(screen) != nullptr; }

GameObject* EventSystem::pressedObject() { return gPress.active ? gPress.hit.Get() : nullptr; }

bool EventSystem::isDragging() { return gPress.dragging; }

void EventSystem::Reset() {
    // Drops the press without telling its handlers: no pointer-up or end-drag call follows.
    gPress = Press{};
    WorldPointer::Reset();
}

}  // namespace tw
