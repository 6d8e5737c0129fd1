#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace tw {

// Base of the controls: an interactable switch, a look per state (normal,
// pressed, disabled) given as a tint of the target graphic, and an optional
// scale while pressed. A control is interactable only when its own switch and
// every canvas group above it allow it; the disabled look follows both.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The scale factor applied while pressed (1: none).
    float pressedScale = 1.0f;
    // The tinted graphic; the one on the same object when left empty.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return mInteractable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    bool isPressed() const { return mPressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void SetPressed(bool pressed);
    void ApplyLook();

    bool mInteractable = true;
    bool mPressed = false;
    bool mShownInteractable = true;
    Vector3 mScaleBeforePress{1, 1, 1};
};

}  // namespace tw
