/*
 * Builds the open and close animations of dialogs and widgets from two shared pieces: GrowIn,
 * which scales and fades an object in, and ShrinkOut, which does the reverse. Each returns the
 * tween whose end marks the end of the whole step, and the callers hang their completion on it.
 * The dialog versions also raise GameStatics' isAnimating at the start and lower it at completion;
 * the widget versions leave it alone. Completions hold weak references, because the objects may be
 * destroyed while a tween runs. The routines at the end time their steps by waiting instead.
 */
#include "screens/AnimationHelper.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "play/GameStatics.h"
#include "play/Sounds.h"
#include "screens/ScreenAspect.h"

using tw::CanvasGroup;
using tw::GameObject;
using tw::Image;
using tw::Ref;
using tw::Tween;
using tw::Tweens;
using tw::UiTweens;
using tw::Vector3;

namespace {
constexpr float kTallScreenScale = 0.85f;
constexpr float kHalfOpenScale = 0.75f;
constexpr float kFullBackgroundAlpha = 0.8f;
// Time constants, divided by the speed.
constexpr float kOpenLeadIn = 0.05f;
constexpr float kGrowDelay = 0.25f;
constexpr float kGrowTime = 1.0f;
constexpr float kFadeInTime = 0.3f;
// The fade's delay and time add up to the shrink time (0.175 + 0.125 = 0.3), so both parts of a
// close end together. Change them as a set, because the completion hangs on the fade alone when
// there is a canvas group.
constexpr float kShrinkTime = 0.3f;
constexpr float kFadeOutDelay = 0.175f;
constexpr float kFadeOutTime = 0.125f;
constexpr float kBackgroundFadeTime = 0.125f;
constexpr float kFadeLeadIn = 0.05f;
constexpr float kFadeTime = 0.3f;
}  // namespace

float AnimationHelper::FitFactor(bool isFit) {
    // Multiply() returns a reference, so the value computed here is kept, and the negative start
    // value marks it as not yet computed.
    float& multiply = Multiply();
    if (multiply < 0) multiply = ScreenAspect::Current().isTallScreen ? kTallScreenScale : 1.0f;
    return isFit ? multiply : 1.0f;
}

// `leadIn` comes in already divided by the speed, unlike the constants here. At speed 1 with a
// lead-in of 0.05 the fade runs from 0.05 to 0.35 s and the growth from 0.3 to 1.3 s, so the
// growth is the one to wait for.
Tween& AnimationHelper::GrowIn(GameObject* go, CanvasGroup* group, Vector3 target, float startFactor, float speed,
                               float leadIn) {
    go->SetActive(true);
    go->transform()->SetLocalScale(target * startFactor);
    // Without a canvas group the object grows with no fade.
    if (group) {
        group->alpha = 0;
        UiTweens::Fade(group, 1, kFadeInTime / speed).SetDelay(leadIn);
    }
    return Tweens::Scale(go->transform(), target, kGrowTime / speed)
        .SetEase(tw::Ease::OutBack)
        .SetDelay(leadIn + kGrowDelay / speed);
}

Tween& AnimationHelper::ShrinkOut(GameObject* go, CanvasGroup* group, Vector3 end, float speed) {
    Tween& shrink = Tweens::Scale(go->transform(), end, kShrinkTime / speed).SetEase(tw::Ease::InBack);
    // With no group to fade, the shrink itself is the step to wait for.
    if (!group) return shrink;
    return UiTweens::Fade(group, 0, kFadeOutTime / speed).SetDelay(kFadeOutDelay / speed);
}

AnimationHelper::Callback AnimationHelper::ThenUnlock(Callback completeCallback) {
    return [completeCallback = std::move(completeCallback)] {
        if (completeCallback) completeCallback();
        GameStatics::Current().isAnimating = false;
    };
}

bool AnimationHelper::HasDialog(const GameObject* Popup, const char* operation) {
    if (Popup) return true;
    tw::Log::Error(std::string("[AnimationHelper] ") + operation + "(): no dialog to open");
    return false;
}

void AnimationHelper::ShowBackground(Image* background) {
    if (background) background->gameObject()->SetActive(true);
}

void AnimationHelper::HideBackground(Image* background) {
    if (background) background->gameObject()->SetActive(false);
}

void AnimationHelper::AnimatePopupShowScaleHalf(Popups*, Image* background, GameObject* Popup, CanvasGroup* PopupCanvas,
                                                float speed, Callback completeCallback, float, bool isFitMultiscreen) {
    // Checked before the lock is raised: with no dialog there would be no tween to release it.
    if (!HasDialog(Popup, "AnimatePopupShowScaleHalf")) return;
    GameStatics::Current().isAnimating = true;
    const float fit = FitFactor(isFitMultiscreen);
    // On a tall screen with fitting on, the dialog grows from 0.75 x 0.85 = 0.6375 to 0.85.
    GrowIn(Popup, PopupCanvas, Vector3(fit), kHalfOpenScale, speed, kOpenLeadIn / speed)
        .OnComplete(ThenUnlock(std::move(completeCallback)));
    ShowBackground(background);
}

void AnimationHelper::AnimatePopupCloseScaleHalf(Popups*, Image* background, GameObject* Popup,
                                                 CanvasGroup* PopupCanvas, float speed, Callback completeCallback,
                                                 bool isFitMultiScreen) {
    if (!Popup) return;
    GameStatics::Current().isAnimating = true;
    const float fit = FitFactor(isFitMultiScreen);
    // Ends at the scale the half open starts from, fitting factor included.
    ShrinkOut(Popup, PopupCanvas, Vector3(kHalfOpenScale * fit), speed)
        .OnComplete([popup = Ref<GameObject>(Popup), background = Ref<Image>(background),
                     completeCallback = std::move(completeCallback)] {
            if (!popup) return;
            // The lock is released before the callback, so a callback that opens the next dialog
            // raises it again and keeps it.
            GameStatics::Current().isAnimating = false;
            popup->SetActive(false);
            HideBackground(background.Get());
            if (completeCallback) completeCallback();
        });
}

void AnimationHelper::AnimatePopupShowScaleFull(Popups*, Image* background, GameObject* Popup, CanvasGroup* PopupCanvas,
                                                float speed, Callback completeCallback, float, bool isFitMultiscreen) {
    if (!HasDialog(Popup, "AnimatePopupShowScaleFull")) return;
    Sounds::Play(&Sounds::sfxShowPopup);
    GameStatics::Current().isAnimating = true;
    if (background) {
        // The fade below changes the alpha, so the colour must already be black and clear,
        // whatever an earlier use left in it.
        background->color = tw::Color(0, 0, 0, 0);
        ShowBackground(background);
        UiTweens::Fade(background, kFullBackgroundAlpha, kBackgroundFadeTime / speed);
    }
    const float fit = FitFactor(isFitMultiscreen);
    // The lead-in covers the background's fade plus a short pause. At speed 1 the background is
    // dark at 0.125 s, the dialog begins to appear at 0.175 s, and its growth runs from 0.425 to
    // 1.425 s.
    GrowIn(Popup, PopupCanvas, Vector3(fit), 0.0f, speed, (kBackgroundFadeTime + kOpenLeadIn) / speed)
        .OnComplete(ThenUnlock(std::move(completeCallback)));
}

void AnimationHelper::AnimatePopupCloseScaleFull(Popups*, Image* background, GameObject* Popup,
                                                 CanvasGroup* PopupCanvas, float speed, Callback completeCallback,
                                                 bool) {
    if (!Popup) return;
    Sounds::Play(&Sounds::sfxHidePopup);
    GameStatics::Current().isAnimating = true;
    // Shared by both ways a close can end: at once without a background, or after the background's
    // fade. The lock therefore stays up for the whole close, 0.3 + 0.125 s at speed 1.
    auto finish = [completeCallback = std::move(completeCallback)] {
        GameStatics::Current().isAnimating = false;
        if (completeCallback) completeCallback();
    };
    ShrinkOut(Popup, PopupCanvas, Vector3(0), speed)
        .OnComplete(
            [popup = Ref<GameObject>(Popup), background = Ref<Image>(background), speed, finish = std::move(finish)] {
                if (!popup) return;
                popup->SetActive(false);
                if (!background) return finish();
                UiTweens::Fade(background.Get(), 0, kBackgroundFadeTime / speed).OnComplete([background, finish] {
                    HideBackground(background.Get());
                    finish();
                });
            });
}

void AnimationHelper::AnimatePopupShowFade(Popups*, Image* background, GameObject* Popup, CanvasGroup* PopupCanvas,
                                           float speed, Callback completeCallback) {
    // This animation is nothing but the group's alpha, so without a canvas group it returns before
    // the lock is raised, and the callback doesn't run.
    if (!HasDialog(Popup, "AnimatePopupShowFade") || !PopupCanvas) return;
    GameStatics::Current().isAnimating = true;
    Popup->SetActive(true);
    ShowBackground(background);
    PopupCanvas->alpha = 0;
    UiTweens::Fade(PopupCanvas, 1, kFadeTime / speed)
        .SetDelay(kFadeLeadIn / speed)
        .OnComplete(ThenUnlock(std::move(completeCallback)));
}

void AnimationHelper::AnimatePopupCloseFade(Popups*, Image* background, GameObject* Popup, CanvasGroup* PopupCanvas,
                                            float speed, Callback completeCallback) {
    if (!Popup || !PopupCanvas) return;
    GameStatics::Current().isAnimating = true;
    UiTweens::Fade(PopupCanvas, 0, kFadeTime / speed)
        .OnComplete([popup = Ref<GameObject>(Popup), background = Ref<Image>(background),
                     completeCallback = std::move(completeCallback)] {
            GameStatics::Current().isAnimating = false;
            // Dialog and background are checked separately, so the lock is released and the
            // callback runs even if either has gone.
            if (popup) popup->SetActive(false);
            HideBackground(background.Get());
            if (completeCallback) completeCallback();
        });
}

void AnimationHelper::ScaleHalfShow(GameObject* go, CanvasGroup* goCanvasGroup, Vector3 originScale, float speed,
                                    Callback completeCallback) {
    // The start factor here is 0.5, not the dialogs' 0.75, and there is no lead-in: an
    // `originScale` of 1.2 grows from 0.6.
    GrowIn(go, goCanvasGroup, originScale, 0.5f, speed, 0).OnComplete(std::move(completeCallback));
}

void AnimationHelper::ScaleFullShow(GameObject* go, CanvasGroup* goCanvasGroup, Vector3 originScale, float speed,
                                    Callback completeCallback) {
    GrowIn(go, goCanvasGroup, originScale, 0.0f, speed, 0).OnComplete(std::move(completeCallback));
}

void AnimationHelper::ScaleHalfClose(GameObject* go, CanvasGroup* goCanvasGroup, Vector3 originScale, float speed,
                                     Callback completeCallback) {
    ShrinkAndHide(go, goCanvasGroup, originScale * 0.5f, speed, std::move(completeCallback));
}

void AnimationHelper::ScaleFullClose(GameObject* go, CanvasGroup* goCanvasGroup, Vector3, float speed,
                                     Callback completeCallback) {
    // The end is zero at any original scale, so that argument goes unused.
    ShrinkAndHide(go, goCanvasGroup, Vector3(0), speed, std::move(completeCallback));
}

void AnimationHelper::ShrinkAndHide(GameObject* go, CanvasGroup* group, Vector3 end, float speed,
                                    Callback completeCallback) {
    ShrinkOut(go, group, end, speed)
        .OnComplete([go = Ref<GameObject>(go), completeCallback = std::move(completeCallback)] {
            // Scale and alpha stay at their end values on the hidden widget; GrowIn sets both
            // afresh at the next show.
            if (go) go->SetActive(false);
            if (completeCallback) completeCallback();
        });
}

tw::Routine AnimationHelper::BlinkUI(Image* image, float distance, float duration, Callback callback) {
    const Ref<Image> target = image;
    bool clear = true;
    // A distance of 0 would never advance `elapsed`, so it skips the blinking and goes straight to
    // the callback. With distance 0.25 and duration 1 there are four switches: clear, white,
    // clear, white.
    for (float elapsed = 0; distance > 0 && elapsed < duration; elapsed += distance) {
        // If the image has gone, the routine ends without calling back.
        if (!target) co_return;
        target->color = clear ? tw::Color(1, 1, 1, 0) : tw::Color::White();
        clear = !clear;
        co_await tw::WaitForSeconds(distance);
    }
    if (!target) co_return;
    target->color = tw::Color::White();
    if (callback) callback();
}

tw::Routine AnimationHelper::ScaleInstantLoopPingPong(GameObject* go, Vector3 from, Vector3 to,
                                                      float durationEachLoop) {
    const Ref<GameObject> target = go;
    // A scale tween still running would overwrite the jumps.
    Tweens::Kill(go);
    while (target) {
        target->transform()->SetLocalScale(from);
        co_await tw::WaitForSeconds(durationEachLoop / 2);
        // Each wait is followed by a check of the target, here and in the loop condition, so the
        // loop ends with the object.
        if (!target) co_return;
        target->transform()->SetLocalScale(to);
        co_await tw::WaitForSeconds(durationEachLoop / 2);
    }
}

tw::Routine AnimationHelper::ScalePingPong(GameObject* go, Vector3 from, Vector3 to, int jumps, float durationEachLoop,
                                           Callback callbackDone) {
    const Ref<GameObject> target = go;
    Tweens::Kill(go);
    go->transform()->SetLocalScale(from);
    for (int jump = 0; jump < jumps; ++jump) {
        if (!target) co_return;
        // Two yoyo legs of half a loop make one trip out and back, which the wait below matches.
        // With 3 jumps of 0.4 s each leg takes 0.2 s and the whole 1.2 s; with 0 jumps the
        // callback runs at once.
        Tweens::Scale(target->transform(), to, durationEachLoop / 2).SetLoops(2, tw::LoopType::Yoyo);
        co_await tw::WaitForSeconds(durationEachLoop);
    }
    if (callbackDone) callbackDone();
}
