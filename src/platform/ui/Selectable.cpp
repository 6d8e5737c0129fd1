/*
 * Keeps a control's tint and press scale in step with whether it can be used. Pointer events and
 * the switch change the state, and ApplyLook turns it into a tint. LateUpdate compares the
 * combined answer with mShownInteractable, so a change in a canvas group above is picked up by
 * polling.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace tw {

void Selectable::OnEnable() { ApplyLook(); }

void Selectable::OnDisable() { SetPressed(false); }

void Selectable::SetInteractable(bool interactable) {
    if (mInteractable == interactable) return;
    mInteractable = interactable;
    if (!interactable) SetPressed(false);
    ApplyLook();
}

bool Selectable::IsInteractable() const { return mInteractable && CanvasGroup::Combined(transform()).interactable; }

void Selectable::LateUpdate() {
    if (IsInteractable() != mShownInteractable) ApplyLook();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) SetPressed(true);
}

void Selectable::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Selectable::SetPressed(bool pressed) {
    // Without this return a second press in a row would save the already scaled value as
    // mScaleBeforePress, and the release would not restore the real scale.
    if (mPressed == pressed) return;
    mPressed = pressed;
    if (pressedScale != 1.0f) {
        if (pressed) {
            mScaleBeforePress = transform()->localScale();
            transform()->SetLocalScale(mScaleBeforePress * pressedScale);
        } else {
            transform()->SetLocalScale(mScaleBeforePress);
        }
    }
    ApplyLook();
}

void Selectable::ApplyLook() {
    mShownInteractable = IsInteractable();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* graphic = targetGraphic.Get();
    if (transition != Transition::ColorTint || !graphic) return;
    graphic->SetTint(!mShownInteractable ? colors.disabled : mPressed ? colors.pressed : colors.normal);
}

}  // namespace tw
