/*
 * Shows and hides the swipe hint with endlessly looping tweens on the hand, the arrows and the
 * ring. Start either shows it at once, on the first run, or arms a delayed routine through
 * DelayShow. Update cancels both the hint and a pending wait on any press, and the wait is not
 * armed again until DelayShow is called. Show and Hide both stop the running tweens first, because
 * loops of -1 never end by themselves.
 */
#include "play/TutorialController.h"

#include "foundation/DelayAndImageHelpers.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "play/GameplayScene.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"

namespace {
constexpr float kHandReach = 135.0f;
constexpr float kHandSeconds = 1.0f;
constexpr float kBlinkSeconds = 0.5f;
constexpr tw::Color kArrowDim{1, 1, 1, 0.3f};
constexpr float kCirclePulse = 1.3f;
}  // namespace

void TutorialController::Awake() {
    Singleton<TutorialController>::Awake();
    // The authored colours and ring scale are kept here, before any tween alters them, so that
    // Show can start from them each time.
    if (tw::Image* left = arrowL.Get()) _arrowColorL = left->color;
    if (tw::Image* right = arrowR.Get()) _arrowColorR = right->color;
    if (tw::RectTransform* ring = circle.Get()) _circleScale = ring->localScale();
    if (tw::CanvasGroup* group = canvas.Get()) group->alpha = 0;
}

void TutorialController::Start() {
    if (GameplayScene* scene = GameplayScene::Instance()) scene->ReadyPlay();
    if (DataHelper::GetInt(PrefKeys::FirstTime, PrefKeys::FirstTimeDefault) != 0) {
        DelayShow();
        return;
    }
    // The flag is stored before the hint appears, so later runs take the delayed branch even if
    // this one is cut short.
    DataHelper::SetInt(PrefKeys::FirstTime, 1);
    Show();
    isCanShow = false;
}

void TutorialController::Update() {
    const bool turned = tw::Input::GetKeyDown(tw::Key::Left) || tw::Input::GetKeyDown(tw::Key::Right);
    if (!tw::Input::GetMouseButtonDown(0) && !turned) return;
    // This runs on every press, whether the hint is up or still waiting. Clearing isCanShow also
    // stops a wait that has just ended from showing it.
    isCanShow = false;
    Hide();
    StopDelay();
}

void TutorialController::DelayShow() {
    isCanShow = true;
    // Dropping the earlier wait restarts the idle count and leaves at most one routine pending.
    StopDelay();
    _delay = StartRoutine(DelayAndImageHelpers::CallAfterSeconds(IdleSeconds, [this] {
        if (isCanShow) Show();
    }));
}

void TutorialController::StopDelay() {
    // The handle is cleared after stopping, so a second StopDelay does nothing.
    if (_delay) StopRoutine(_delay);
    _delay = {};
}

void TutorialController::KillTweens() {
    // The casts bring the different reference types to one base pointer, so a single loop can stop
    // them all.
    for (tw::Object* target : {static_cast<tw::Object*>(hand.Get()), static_cast<tw::Object*>(arrowL.Get()),
                               static_cast<tw::Object*>(arrowR.Get()), static_cast<tw::Object*>(circle.Get())})
        if (target) tw::Tweens::Kill(target);
}

void TutorialController::Show() {
    KillTweens();
    _showing = true;
    if (tw::CanvasGroup* group = canvas.Get()) group->alpha = 1;
    if (tw::RectTransform* handTransform = hand.Get()) {
        // Only x is replaced, so the hand keeps its authored height while it sweeps from -135 to
        // 135 and back, one second each way.
        tw::Vector3 p = handTransform->localPosition();
        p.x = -kHandReach;
        handTransform->SetLocalPosition(p);
        tw::Tweens::LocalMoveX(handTransform, kHandReach, kHandSeconds).SetLoops(-1, tw::LoopType::Yoyo);
    }
    const std::pair<tw::Image*, tw::Color> arrows[] = {{arrowL.Get(), _arrowColorL}, {arrowR.Get(), _arrowColorR}};
    for (const auto& [arrow, own] : arrows) {
        if (!arrow) continue;
        // A stopped blink can leave the arrow half dimmed, so its own colour is restored before
        // the new loop starts. The ring's scale below is reset for the same reason.
        arrow->color = own;
        tw::UiTweens::ColorTo(arrow, kArrowDim, kBlinkSeconds).SetLoops(-1, tw::LoopType::Yoyo);
    }
    if (tw::RectTransform* ring = circle.Get()) {
        ring->SetLocalScale(_circleScale);
        tw::Tweens::Scale(ring, _circleScale * kCirclePulse, kBlinkSeconds).SetLoops(-1, tw::LoopType::Yoyo);
    }
}

void TutorialController::Hide() {
    KillTweens();
    _showing = false;
    if (tw::CanvasGroup* group = canvas.Get()) group->alpha = 0;
}
