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
    if (select < 1 || select > static_cast<int>(listcolor.size())) return;
    for (const tw::Ref<tw::Image>& fx : listFxcolor)
        if (fx) fx->color = listcolor[static_cast<std::size_t>(select - 1)];
}

void BallShowcase::OnEnable() {
    tw::RectTransform* render = Render.Get();
    if (!render) return;
    tw::Tweens::Kill(render);
    render->SetLocalEulerAngles({0, 0, -kRockDegrees});
    render->SetAnchoredPosition({render->anchoredPosition().x, 0});
    tw::Tweens::LocalRotate(render, {0, 0, kRockDegrees}, kRockSeconds)
        .SetEase(tw::Ease::InOutSine)
        .SetLoops(-1, tw::LoopType::Yoyo);
    StartRoutine(Hop());
}

void BallShowcase::OnDisable() {
    if (Render) tw::Tweens::Kill(Render.Get());
}

tw::Routine BallShowcase::Hop() {
    for (std::size_t i = 0;; i = (i + 1) % listFx.size()) {
        if (tw::GameObject* fx = listFx[i].Get()) {
            fx->SetActive(false);
            fx->SetActive(true);
        }
        if (Render) tw::UiTweens::AnchoredPositionY(Render.Get(), hopHeight, kHopSeconds).SetEase(tw::Ease::OutQuad);
        co_await tw::WaitForSecondsRealtime{kHopSeconds};
        if (Render) tw::UiTweens::AnchoredPositionY(Render.Get(), 0, kHopSeconds).SetEase(tw::Ease::InQuad);
        co_await tw::WaitForSecondsRealtime{kHopSeconds};
    }
}
