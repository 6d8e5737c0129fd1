/*
 * Runs the looping animation that `type` selects, either as an endless yoyo tween or as a routine
 * that launches short tweens and waits in real time between them. CreateAnim starts it, from Start
 * and on regained focus when isPlayStart is set; StopAnim ends both the routine and the tweens and
 * puts the look back. The routine's handle is the state they share: StartOwnRoutine replaces the
 * routine it holds, so two of them don't drive the same transform.
 */
#include "screens/AnimIcon.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

using tw::Tweens;
using tw::Vector2;
using tw::Vector3;

namespace {
constexpr float kTiltDegrees = 30.0f;
constexpr float kTiltSeconds = 0.2f;
constexpr float kTiltBackSeconds = 0.5f;
// Each gap must outlast a whole tilt, 0.2 s out and 0.5 s back, or the next tilt would start from
// a slanted icon.
constexpr float kShakeLeftGap = 1.5f;
constexpr float kShakeRightGap = 1.0f;

constexpr float kZoomSeconds = 2.0f;

constexpr float kSpinPeriod = 4.0f;
constexpr float kSpinShrink = 0.5f, kSpinShrinkSeconds = 0.3f;
constexpr float kSpinSeconds = 1.0f;
constexpr float kSpinGrow = 1.2f, kSpinGrowSeconds = 0.5f;
constexpr float kSpinSettleSeconds = 0.5f;

constexpr float kClaimSeconds = 0.5f;

const Vector2 kBarShort{9, 23};
const Vector2 kBarTall{9, 53};
constexpr float kBarSeconds = 1.0f;

constexpr float kFadeSeconds = 1.0f;
// Slightly longer than the fade, so the tweens have ended before the routine resets colour and
// scale.
constexpr float kFadeCycle = 1.1f;

tw::Graphic* GraphicOf(tw::RectTransform* rt) { return rt ? rt->GetComponent<tw::Graphic>() : nullptr; }
}  // namespace

void AnimIcon::Start() {
    if (isPlayStart) CreateAnim();
}

void AnimIcon::OnApplicationFocus(bool focus) {
    // An animation started by a direct CreateAnim call with isPlayStart off stays stopped after
    // the app returns.
    if (!focus)
        StopAnim();
    else if (isPlayStart)
        CreateAnim();
}

void AnimIcon::StartOwnRoutine(tw::Routine routine) {
    Tweens::Kill(gameObject());
    if (_routine) StopRoutine(_routine);
    _routine = StartRoutine(std::move(routine));
}

void AnimIcon::CreateAnim() {
    tw::Transform* t = transform();
    switch (type) {
    case TypeAnim::ShakeL: StartOwnRoutine(ShakeL()); break;
    case TypeAnim::Zoom:
        Tweens::Kill(gameObject());
        Tweens::Scale(t, 1.0f, kZoomSeconds).SetEase(tw::Ease::OutExpo).SetLoops(-1, tw::LoopType::Yoyo);
        break;
    case TypeAnim::ShakeC: StartOwnRoutine(ShakeC()); break;
    case TypeAnim::ZoomClaim: Tweens::Scale(t, scale, kClaimSeconds).SetLoops(-1, tw::LoopType::Yoyo); break;
    case TypeAnim::MoveHeght:
        if (tw::RectTransform* bar = rectTranform.Get()) {
            // Gives the loop a fixed low end: StopAnim leaves the size alone, so a restart could
            // otherwise begin from a half-stretched bar.
            bar->SetSizeDelta(kBarShort);
            tw::UiTweens::SizeDelta(bar, kBarTall, kBarSeconds).SetDelay(timedelay).SetLoops(-1, tw::LoopType::Yoyo);
        }
        break;
    case TypeAnim::Fade: StartOwnRoutine(Fade()); break;
    }
}

void AnimIcon::StopAnim() {
    if (_routine) StopRoutine(_routine);
    _routine = {};
    Tweens::Kill(gameObject());
    // Reset after the kill, since a live tween would overwrite these values on its next step.
    transform()->SetLocalScale(Vector3(1));
    transform()->SetLocalEulerAngles(Vector3(0));
    if (tw::RectTransform* rt = rectTranform.Get()) {
        // The rectangle may belong to another object than this component, so its tweens need their
        // own kill.
        Tweens::Kill(rt->gameObject());
        if (tw::Graphic* graphic = GraphicOf(rt)) graphic->color = tw::Color::White();
    }
}

void AnimIcon::Tilt(float degrees) {
    tw::Ref<tw::Transform> t(transform());
    // The turns are relative, so the way back cancels the way out: -30 then +30 degrees.
    Tweens::RotateBy(t.Get(), Vector3(0, 0, degrees), kTiltSeconds).OnComplete([t, degrees] {
        if (tw::Transform* back = t.Get()) Tweens::RotateBy(back, Vector3(0, 0, -degrees), kTiltBackSeconds);
    });
}

tw::Routine AnimIcon::ShakeL() {
    for (;;) {
        Tilt(-kTiltDegrees);
        co_await tw::WaitForSecondsRealtime(kShakeLeftGap);
        Tilt(kTiltDegrees);
        co_await tw::WaitForSecondsRealtime(kShakeRightGap);
    }
}

tw::Routine AnimIcon::ShakeC() {
    tw::Transform* t = transform();
    for (;;) {
        Tweens::Scale(t, kSpinShrink, kSpinShrinkSeconds);
        co_await tw::WaitForSecondsRealtime(kSpinShrinkSeconds);
        Tweens::RotateBy(t, Vector3(0, 0, 360), kSpinSeconds).SetEase(tw::Ease::OutBack);
        Tweens::Scale(t, kSpinGrow, kSpinGrowSeconds);
        co_await tw::WaitForSecondsRealtime(kSpinGrowSeconds);
        Tweens::Scale(t, 1.0f, kSpinSettleSeconds);
        // The settling and the rest fill the period: 4 - 0.3 - 0.5 = 3.2 s. The spin, begun at 0.3
        // s, and the settling, begun at 0.8 s, both end at 1.3 s.
        co_await tw::WaitForSecondsRealtime(kSpinPeriod - kSpinShrinkSeconds - kSpinGrowSeconds);
    }
}

tw::Routine AnimIcon::Fade() {
    tw::Transform* t = transform();
    for (;;) {
        tw::Graphic* graphic = GraphicOf(rectTranform.Get());
        if (graphic) {
            tw::Color clear = graphic->color;
            clear.a = 0;
            tw::UiTweens::ColorTo(graphic, clear, kFadeSeconds);
        }
        Tweens::Scale(t, scale, kFadeSeconds);
        co_await tw::WaitForSecondsRealtime(kFadeCycle);
        // Looked up again because the graphic may have gone during the wait.
        if ((graphic = GraphicOf(rectTranform.Get()))) graphic->color = tw::Color::White();
        t->SetLocalScale(Vector3(1));
    }
}
