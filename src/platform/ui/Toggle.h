#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace tw {

// A control with an on/off state that a click flips; the check graphic is
// enabled exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return mIsOn; }
    // Sets the state; handlers are told only of a change and only when `notify`.
    void SetIsOn(bool on, bool notify = true);

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Start() override;

private:
    bool mIsOn = true;
};

}  // namespace tw
