/*
 * Runs the click handlers, provided the button is interactable at that moment.
 */
#include "platform/ui/Button.h"

namespace tw {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace tw
