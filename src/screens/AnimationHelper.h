#pragma once
#include <functional>

#include "foundation/GameSession.h"
#include "platform/MathTypes.h"
#include "platform/Routine.h"

namespace tw {
class CanvasGroup;
class GameObject;
class Image;
class Tween;
}  // namespace tw
class Popups;

// The dialog and widget animations. Durations are a constant divided by `speed`.
// The dialog animations raise GameStatics::Current().IsAnimating while they run, and scale
// dialogs to the fitting factor: `Multiply()` when fitting is on, else 1.
class AnimationHelper {
public:
    using Callback = std::function<void()>;

    // The dialog scale for this screen in the game session: 0.85 on screens classed
    // 9:18 or taller, else 1; -1 until the first dialog animation computes it.
    static float& Multiply() { return GameSession::Current().Part<DialogScale>().multiply; }
    static float FitFactor(bool isFit);

    // Open: the dialog grows from 75 % and fades in; taps are locked until it has
    // grown. `Root` (the popup itself) and `multipleSuitIPhoneX` play no part.
    static void AnimatePopupShowScaleHalf(Popups* Root, tw::Image* background, tw::GameObject* Popup,
                                          tw::CanvasGroup* PopupCanvas, float speed, Callback completeCallback,
                                          float multipleSuitIPhoneX, bool isFitMultiscreen);
    // Close: the dialog shrinks to 75 % and fades out, then it and its background are
    // hidden and the completion runs. Nothing happens without a dialog.
    static void AnimatePopupCloseScaleHalf(Popups* Root, tw::Image* background, tw::GameObject* Popup,
                                           tw::CanvasGroup* PopupCanvas, float speed, Callback completeCallback,
                                           bool isFitMultiScreen);
    // As the half open, from scale 0, after the background has faded in from clear
    // black to 0.8, with the show sound.
    static void AnimatePopupShowScaleFull(Popups* Root, tw::Image* background, tw::GameObject* Popup,
                                          tw::CanvasGroup* PopupCanvas, float speed, Callback completeCallback,
                                          float multipleSuitIPhoneX, bool isFitMultiscreen);
    // With the hide sound, to scale 0; then the background fades out before the completion.
    static void AnimatePopupCloseScaleFull(Popups* Root, tw::Image* background, tw::GameObject* Popup,
                                           tw::CanvasGroup* PopupCanvas, float speed, Callback completeCallback,
                                           bool isFitMultiScreen);
    static void AnimatePopupShowFade(Popups* Root, tw::Image* background, tw::GameObject* Popup,
                                     tw::CanvasGroup* PopupCanvas, float speed, Callback completeCallback);
    static void AnimatePopupCloseFade(Popups* Root, tw::Image* background, tw::GameObject* Popup,
                                      tw::CanvasGroup* PopupCanvas, float speed, Callback completeCallback);

    // Widget versions without the tap lock: grow from half (or nothing) to
    // `originScale`, or shrink to half (or nothing) and hide.
    static void ScaleHalfShow(tw::GameObject* go, tw::CanvasGroup* goCanvasGroup, tw::Vector3 originScale, float speed,
                              Callback completeCallback);
    static void ScaleFullShow(tw::GameObject* go, tw::CanvasGroup* goCanvasGroup, tw::Vector3 originScale, float speed,
                              Callback completeCallback);
    static void ScaleHalfClose(tw::GameObject* go, tw::CanvasGroup* goCanvasGroup, tw::Vector3 originScale, float speed,
                               Callback completeCallback);
    static void ScaleFullClose(tw::GameObject* go, tw::CanvasGroup* goCanvasGroup, tw::Vector3 originScale, float speed,
                               Callback completeCallback);

    // Routines (run them on a component). BlinkUI switches the image between clear and
    // opaque white every `distance` seconds (clear first) for `duration` seconds, then
    // leaves it opaque and calls back.
    static tw::Routine BlinkUI(tw::Image* image, float distance, float duration, Callback callback);
    // Jumps between two scales every half loop, forever.
    static tw::Routine ScaleInstantLoopPingPong(tw::GameObject* go, tw::Vector3 from, tw::Vector3 to,
                                                float durationEachLoop);
    // `jumps` times: out to `to` and back over one loop; then calls back.
    static tw::Routine ScalePingPong(tw::GameObject* go, tw::Vector3 from, tw::Vector3 to, int jumps,
                                     float durationEachLoop, Callback callbackDone);

private:
    // Shows `go` at `target` x `startFactor` and clear; it fades in after `leadIn` and
    // grows to `target` a quarter turn later. Returns the growth.
    static tw::Tween& GrowIn(tw::GameObject* go, tw::CanvasGroup* group, tw::Vector3 target, float startFactor,
                             float speed, float leadIn);
    // Shrinks `go` to `end` while it fades out. Returns the step that ends last (the fade).
    static tw::Tween& ShrinkOut(tw::GameObject* go, tw::CanvasGroup* group, tw::Vector3 end, float speed);
    static void ShrinkAndHide(tw::GameObject* go, tw::CanvasGroup* group, tw::Vector3 end, float speed,
                              Callback completeCallback);
    // The completion of an open: the callback, then the tap lock released.
    static Callback ThenUnlock(Callback completeCallback);
    // Logs when there is no dialog to open.
    static bool HasDialog(const tw::GameObject* Popup, const char* operation);
    static void ShowBackground(tw::Image* background);
    static void HideBackground(tw::Image* background);

private:
    struct DialogScale {
        float multiply = -1.0f;
    };
};
