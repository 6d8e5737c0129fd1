/*
 * Flies the gem pictures from one transform to another and pops the target as they land. Play
 * resets each picture and starts its delayed flight, whose end calls Land; Land hides the picture,
 * counts it down and pops the target. The count of gems in the air is what IsPlaying reads, and
 * OnDisable puts everything back at rest.
 */
#include "screens/PurchaseCelebration.h"

#include "platform/Ease.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"

void PurchaseCelebration::Play() {
    tw::RectTransform *source = from.Get(), *target = to.Get();
    if (!source || !target) return;
    const tw::Vector3 start = source->position(), end = target->position();
    _inAir = 0;
    float delay = 0;
    for (const tw::Ref<tw::RectTransform>& ref : gems) {
        tw::RectTransform* gem = ref.Get();
        if (!gem) continue;
        // A second Play may find this gem still flying, so its old tween goes before it is put
        // back at the start.
        tw::Tweens::Kill(gem);
        gem->SetPosition(start);
        gem->SetLocalScale(tw::Vector3(1));
        gem->gameObject()->SetActive(true);
        ++_inAir;
        tw::Tweens::Move(gem, end, kFlightSeconds)
            .SetEase(tw::Ease::InQuad)
            .SetDelay(delay)
            .SetUpdate(true)
            .OnComplete([self = tw::Ref<PurchaseCelebration>(this), ref] {
                if (self && ref) self->Land(ref.Get());
            });
        // Only gems that exist take a launch slot: three of them leave at 0, 0.06 and 0.12
        // seconds.
        delay += kLaunchGap;
    }
}

void PurchaseCelebration::Land(tw::RectTransform* gem) {
    gem->gameObject()->SetActive(false);
    if (_inAir > 0) --_inAir;
    tw::RectTransform* ball = to.Get();
    if (!ball) return;
    // Landings come faster than a pop lasts, so each one restarts the pop from full size.
    tw::Tweens::Kill(ball);
    ball->SetLocalScale(tw::Vector3(kPopScale));
    tw::Tweens::Scale(ball, 1.0f, kPopSeconds).SetEase(tw::Ease::OutQuad).SetUpdate(true);
}

void PurchaseCelebration::OnDisable() {
    for (const tw::Ref<tw::RectTransform>& gem : gems)
        if (gem) {
            tw::Tweens::Kill(gem.Get());
            gem->gameObject()->SetActive(false);
        }
    if (to) {
        tw::Tweens::Kill(to.Get());
        to->SetLocalScale(tw::Vector3(1));
    }
    _inAir = 0;
}
