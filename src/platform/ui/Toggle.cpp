/*
 * Flips an on/off state on clicks, syncing the graphic even when the state is unchanged, but
 * telling handlers only of changes.
 */
#include "platform/ui/Toggle.h"

namespace tw {

void Toggle::Start() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(mIsOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (Graphic* g = graphic.Get()) g->SetEnabled(on);
    if (mIsOn == on) return;
    mIsOn = on;
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!mIsOn);
}

}  // namespace tw
