/*
 * Shows the selected ball's pet and effect colour while the ball rocks and hops. OnEnable starts
 * an endless rocking tween and the Hop routine, which work on the same rectangle: one turns it,
 * the other moves it vertically.
 */
#include "screens/BallShowcase.h"

#include "platform/Ease.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

void BallShowcase::SetPet(int select) {
    for (std::size_t i = 0; i < listPet.size(); ++i)
        if (listPet[i]) listPet[i]->SetActive(static_cast<int>(i) + 1 == select);
    // `select` counts from 1; a value outside the colours leaves the effects as they are.
    if (select < 1 || select > static_cast<int>(listcolor.size())) return;
    for (const tw::Ref<tw::Image>& fx : listFxcolor)
        if (fx) fx->color = listcolor[static_cast<std::size_t>(select - 1)];
}

void BallShowcase::OnEnable() {
    tw::RectTransform* rocking = render.Get();
    if (!rocking) return;
    tw::Tweens::Kill(rocking);
    // Starting at one extreme makes the yoyo swing evenly about upright.
    rocking->SetLocalEulerAngles({0, 0, -kRockDegrees});
    rocking->SetAnchoredPosition({rocking->anchoredPosition().x, 0});
    tw::Tweens::LocalRotate(rocking, {0, 0, kRockDegrees}, kRockSeconds)
        .SetEase(tw::Ease::InOutSine)
        .SetLoops(-1, tw::LoopType::Yoyo);
    StartRoutine(Hop());
}

void BallShowcase::OnDisable() {
    if (render) tw::Tweens::Kill(render.Get());
}

tw::Routine BallShowcase::Hop() {
    for (std::size_t i = 0;; i = (i + 1) % listFx.size()) {
        if (tw::GameObject* fx = listFx[i].Get()) {
            // Switching the effect off first makes the next line a fresh activation, even if it
            // was still on from the last round.
            fx->SetActive(false);
            fx->SetActive(true);
        }
        if (render) tw::UiTweens::AnchoredPositionY(render.Get(), hopHeight, kHopSeconds).SetEase(tw::Ease::OutQuad);
        co_await tw::WaitForSecondsRealtime{kHopSeconds};
        if (render) tw::UiTweens::AnchoredPositionY(render.Get(), 0, kHopSeconds).SetEase(tw::Ease::InQuad);
        co_await tw::WaitForSecondsRealtime{kHopSeconds};
    }
}
