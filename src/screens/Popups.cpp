/*
 * Gives dialogs their shared behaviour: showing and hiding, animations, tap checks and the stack
 * of open dialogs. The stack from Kept() is shared; Appear pushes a dialog, and Disappear removes
 * it and shows the one below again. CloseByButton stores an action in _onClose, which the end of
 * the closing animation runs through RunOnClose. The isAnimating flag is the common gate for taps.
 */
#include "screens/Popups.h"

#include <algorithm>

#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "play/GameStatics.h"
#include "play/Sounds.h"
#include "screens/AnimationHelper.h"
#include "screens/PopupConstants.h"

namespace {
// Alpha and both input flags change together, so a hidden dialog, whose object is not deactivated
// here, does not catch taps.
void SetTakesTaps(tw::CanvasGroup* group, bool takes) {
    if (!group) return;
    group->alpha = takes ? 1.0f : 0.0f;
    group->interactable = takes;
    group->blocksRaycasts = takes;
}
}  // namespace

tw::GameObject* Popups::FindCanvas(tw::Ref<tw::GameObject>& cache, const char* tag) {
    if (!cache) cache = tw::GameObject::FindWithTag(tag);
    return cache.Get();
}

tw::GameObject* Popups::CanvasPage() { return FindCanvas(Kept().page, "Canvas Page"); }
tw::GameObject* Popups::CanvasPopup() { return FindCanvas(Kept().popup, "Canvas Popup 1"); }
tw::GameObject* Popups::CanvasPopupAnimated() { return FindCanvas(Kept().popupAnimated, "Canvas Popup Animated"); }
tw::GameObject* Popups::CanvasPopup2() { return FindCanvas(Kept().popup2, "Canvas Popup 2"); }
tw::GameObject* Popups::CanvasPopup3() { return FindCanvas(Kept().popup3, "Canvas Popup 3"); }
tw::GameObject* Popups::CanvasToast() { return FindCanvas(Kept().toast, "Canvas Toast"); }
tw::GameObject* Popups::CanvasFX() { return FindCanvas(Kept().fx, "Canvas FX"); }

// The first dialog to wake in a scene empties the stack; setForScene makes later ones leave it
// alone until OnDestroy resets it.
void Popups::Awake() {
    DialogStack& stack = Kept();
    if (stack.setForScene) return;
    stack.open.clear();
    stack.setForScene = true;
    stack.ignoreNext = false;
}

void Popups::OnDestroy() {
    DialogStack& stack = Kept();
    if (!stack.setForScene) return;
    // A dialog destroyed in mid-animation may not reach the step that lowers this flag, and taps
    // would stay blocked.
    GameStatics::Current().isAnimating = false;
    stack.open.clear();
    stack.setForScene = false;
    stack.ignoreNext = false;
}

void Popups::Appear() {
    SetTakesTaps(root.Get(), true);
    DialogStack& stack = Kept();
    if (stack.ignoreNext) {
        stack.ignoreNext = false;
        return;
    }
    stack.open.emplace_back(this);
}

// With A open below B, closing B leaves A alone on the stack, raises ignoreNext and calls A's
// Appear. Popups::Appear consumes the flag there, so A is shown but not pushed a second time.
void Popups::Disappear() {
    SetTakesTaps(root.Get(), false);
    DialogStack& stack = Kept();
    if (stack.ignoreNext) {
        stack.ignoreNext = false;
        return;
    }
    if (auto it = std::find(stack.open.begin(), stack.open.end(), this); it != stack.open.end()) stack.open.erase(it);
    // Must come before back() is used, which could otherwise reach an empty entry.
    std::erase(stack.open, nullptr);  // dialogs gone without a close
    if (stack.open.empty()) return;
    stack.ignoreNext = true;
    stack.open.back()->Appear();
}

void Popups::Disable() { Popups::Disappear(); }

void Popups::AnimateAppear() {
    tw::CanvasGroup* panelGroup = panel.Get();
    AnimationHelper::AnimatePopupShowScaleHalf(this, background.Get(), panelGroup ? panelGroup->gameObject() : nullptr,
                                               panelGroup, PopupConstants::TIME_MULTIPLY_APPEAR, nullptr, 1.0f, true);
}

void Popups::AnimateDisappear(bool closeActionFirst) {
    tw::CanvasGroup* panelGroup = panel.Get();
    auto completion = [self = tw::Ref<Popups>(this), closeActionFirst] {
        if (!self) return;
        if (closeActionFirst) self->RunOnClose();
        // The qualified call does the stack step itself and bypasses any override of Disappear.
        self->Popups::Disappear();
        if (!closeActionFirst) self->RunOnClose();
    };
    AnimationHelper::AnimatePopupCloseScaleHalf(this, background.Get(), panelGroup ? panelGroup->gameObject() : nullptr,
                                                panelGroup, PopupConstants::TIME_MULTIPLY_DISAPPEAR, completion, true);
}

// The action is moved out and the field cleared first, so it runs once and may itself set a new
// _onClose.
void Popups::RunOnClose() {
    std::function<void()> action = std::move(_onClose);
    _onClose = nullptr;
    if (action) action();
}

bool Popups::TakeTap(bool click) {
    if (GameStatics::Current().isAnimating) return false;
    if (click) Sounds::PlayButtonClick();
    return true;
}

bool Popups::CloseByButton(std::function<void()> after) {
    if (!TakeTap()) return false;
    // Has to be set before Disappear; an empty action also clears one left from earlier.
    _onClose = std::move(after);
    Disappear();
    return true;
}

tw::Button* Popups::FindButton(std::string_view name) const { return FindButton(transform(), name); }

// Searches depth first, skipping an inactive child with everything below it. A child with the
// right name but no interactable button does not end the search: its own children are tried next,
// then its later siblings.
tw::Button* Popups::FindButton(tw::Transform* under, std::string_view name) {
    for (tw::Transform* child : under->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        if (child->gameObject()->name == name)
            if (auto* button = child->gameObject()->GetComponent<tw::Button>(); button && button->IsInteractable())
                return button;
        if (tw::Button* found = FindButton(child, name)) return found;
    }
    return nullptr;
}
