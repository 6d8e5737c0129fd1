#pragma once
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/GameSession.h"
#include "foundation/SessionInstance.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"

namespace tw {
class Button;
class CanvasGroup;
class Image;
class Transform;
}  // namespace tw

// Base of every dialog. A dialog is built from its template on first show, under a
// tagged canvas of the scene, and kept on one stack of open dialogs: closing the top
// one shows the one under it again. Its three parts come from the template: `root`
// (the whole dialog's group), `background` (the full-screen dimmer) and `panel` (the
// body's group; its object is what scales).
class Popups : public tw::Component {
public:
    tw::Ref<tw::CanvasGroup> root;
    tw::Ref<tw::Image> background;
    tw::Ref<tw::CanvasGroup> panel;

    // The open dialogs of the game session in opening order (last = top).
    static std::vector<tw::Ref<Popups>>& Stacks() { return Kept().open; }
    // One-shot: the next Appear re-shows a dialog already on the stack.
    static bool& StackIgnore() { return Kept().ignoreNext; }
    // The stack has been reset for the scene now loaded.
    static bool& IsSetStacks() { return Kept().setForScene; }

    // The scene's tagged canvases, found by tag and cached until their scene is gone.
    static tw::GameObject* CanvasPage();
    static tw::GameObject* CanvasPopup();
    static tw::GameObject* CanvasPopupAnimated();
    static tw::GameObject* CanvasPopup2();
    static tw::GameObject* CanvasPopup3();
    static tw::GameObject* CanvasToast();
    static tw::GameObject* CanvasFX();

    virtual void NextStep(const std::any& value) = 0;
    // Makes the dialog take taps and pushes it (or, for a re-show, only clears StackIgnore).
    virtual void Appear();
    // What the end of a close does: hide from taps, pop, and re-show the dialog below.
    virtual void Disappear();
    // A close without animation: the same as the base Disappear.
    virtual void Disable();

    // The active, interactable button on the object named `name` in this dialog, or null.
    tw::Button* FindButton(std::string_view name) const;
    // The same under any object.
    static tw::Button* FindButton(tw::Transform* under, std::string_view name);

protected:
    // Run once after the close animation.
    std::function<void()> _onClose;

    // A dialog made in a freshly loaded scene starts it with an empty stack.
    void Awake() override;
    // A dialog going with its scene takes the stack and the tap lock with it.
    void OnDestroy() override;

    // The open animation every dialog plays at the end of its Appear.
    void AnimateAppear();
    // The close animation; its completion is the base Disappear followed by the
    // close action, or the other way round with `closeActionFirst`.
    void AnimateDisappear(bool closeActionFirst = false);
    // Runs the close action once and forgets it.
    void RunOnClose();
    // What a dialog's closing buttons do: nothing while the tap lock is up (false);
    // otherwise the click sound, `after` as the close action, and Disappear().
    bool CloseByButton(std::function<void()> after = {});
    // The first step of every dialog button: false while the tap lock is up; otherwise
    // true, after the click sound unless `click` is false.
    static bool TakeTap(bool click = true);

    // The dialog of class T made from its template under `canvas` the first time.
    template <class T>
    static T* FindOrCreateInstance(tw::Ref<T>& instance, const std::string& templatePath, tw::GameObject* canvas);

private:
    // What the game session keeps of its dialogs: the stack and the tagged canvases.
    struct DialogStack {
        std::vector<tw::Ref<Popups>> open;
        bool ignoreNext = false;
        bool setForScene = false;
        tw::Ref<tw::GameObject> page, popup, popupAnimated, popup2, popup3, toast, fx;
    };
    static DialogStack& Kept() { return GameSession::Current().Part<DialogStack>(); }
    static tw::GameObject* FindCanvas(tw::Ref<tw::GameObject>& cache, const char* tag);
};

// The shared shape of the concrete dialogs: one instance per scene, made on first
// show from T::TemplatePath under T::ParentCanvas() ("Canvas Popup 2" unless T says
// otherwise), absent again once its scene has destroyed it.
template <class T>
class PopupInstance : public Popups {
public:
    static T* Instance() { return SessionInstance<T>::Of().Get(); }
    static T* CheckInstance() {
        return FindOrCreateInstance(SessionInstance<T>::Of(), T::TemplatePath, T::ParentCanvas());
    }
    static tw::GameObject* ParentCanvas() { return CanvasPopup2(); }

    // A dialog takes no further steps.
    void NextStep(const std::any&) override {}
    // The animated close; at its end the base Disappear, then the close action.
    void Disappear() override { AnimateDisappear(); }
};

template <class T>
T* Popups::FindOrCreateInstance(tw::Ref<T>& instance, const std::string& templatePath, tw::GameObject* canvas) {
    if (instance) return instance.Get();
    const auto* prefab = tw::Resources::Load<tw::Prefab>(templatePath);
    if (!prefab) {
        tw::Log::Error("[Popups] CheckInstance(): no template \"" + templatePath + "\"");
        return nullptr;
    }
    if (!canvas) tw::Log::Error("[Popups] CheckInstance(): no canvas for \"" + templatePath + "\"");
    tw::GameObject* copy = tw::Instantiate(prefab, canvas ? canvas->transform() : nullptr);
    instance = copy ? copy->GetComponent<T>() : nullptr;
    return instance.Get();
}
