/*
 * Plays the short celebration of a won level and takes itself down again. Show resets the parts,
 * starts the pops and the burst, and sets a delayed fade whose completion calls Hide. A press or
 * Skip ends it sooner through the same Hide, and then runs onSkip, which the timed ending does not
 * call. Both ways in and out begin with StopTweens, so a replay starts without the last run's
 * animations.
 */
#include "play/LevelCompleteMoment.h"

#include <cmath>
#include <string>

#include "config/LocalizationManager.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

std::string LevelCompleteMoment::LevelText(int level) {
    return Toolkit::LocalizationManager::Instance()->LoadKey("LEVEL") + " " + std::to_string(level);
}

void LevelCompleteMoment::Show(int level, int gemsWon) {
    // Without a group there is nothing to fade, and so no completion to call Hide; the object is
    // then left as it was.
    if (!group) return;
    StopTweens();
    gameObject()->SetActive(true);
    if (txtLevel) txtLevel->SetText(LevelText(level));
    if (txtGems) txtGems->SetText("+" + std::to_string(gemsWon));
    group->alpha = 1.0f;
    group->blocksRaycasts = true;
    // The gems start 0.15 s after the title and finish at 0.15 + 0.35 = 0.5 s, well before the
    // fade begins.
    for (tw::RectTransform* popped : {title.Get(), gems.Get()}) {
        if (!popped) continue;
        popped->SetLocalScale(tw::Vector3(0));
        tw::Tweens::Scale(popped, 1.0f, kPopSeconds)
            .SetEase(tw::Ease::OutBack)
            .SetDelay(popped == gems.Get() ? 0.15f : 0);
    }
    DoBurst();
    tw::Ref<LevelCompleteMoment> self = this;
    // The fade waits 1.3 - 0.25 = 1.05 s, so it ends at kSeconds. The callback checks its
    // reference because the component may be gone by then.
    tw::UiTweens::Fade(group.Get(), 0.0f, kFadeSeconds).SetDelay(kSeconds - kFadeSeconds).OnComplete([self] {
        if (self) self->Hide();
    });
}

// A ring of light that swells and fades, and stars thrown out from the middle.
void LevelCompleteMoment::DoBurst() {
    const float travel = kSeconds - kFadeSeconds;
    if (burst) {
        burst->SetLocalScale(tw::Vector3(0.2f));
        tw::Tweens::Scale(burst.Get(), kBurstScale, travel).SetEase(tw::Ease::OutQuad);
        if (auto* glow = burst->gameObject()->GetComponent<tw::Image>()) {
            glow->color.a = kBurstAlpha;
            tw::UiTweens::Fade(glow, 0.0f, travel).SetEase(tw::Ease::InQuad);
        }
    }
    for (int i = 0; i < kSparks; ++i) {
        tw::RectTransform* spark = sparks[static_cast<std::size_t>(i)].Get();
        if (!spark) continue;
        // Equal steps round the circle: with 8 sparks, i = 2 gives a quarter turn and an offset of
        // about (0, 420).
        const float angle = 2.0f * tw::Mathf::PI * static_cast<float>(i) / static_cast<float>(kSparks);
        const tw::Vector2 from = burst ? burst->anchoredPosition() : tw::Vector2(0);
        spark->SetAnchoredPosition(from);
        spark->SetLocalScale(tw::Vector3(1));
        tw::UiTweens::AnchoredPosition(spark, from + tw::Vector2(std::cos(angle), std::sin(angle)) * kSparkDistance,
                                       travel)
            .SetEase(tw::Ease::OutQuad);
        tw::Tweens::Scale(spark, 0.3f, travel).SetEase(tw::Ease::InQuad);
    }
}

void LevelCompleteMoment::StopTweens() {
    tw::Tweens::Kill(gameObject());
    for (const tw::RectTransform* part : {title.Get(), gems.Get(), burst.Get()})
        if (part) tw::Tweens::Kill(part->gameObject());
    for (const auto& spark : sparks)
        if (spark) tw::Tweens::Kill(spark->gameObject());
}

void LevelCompleteMoment::Hide() {
    StopTweens();
    if (group) group->blocksRaycasts = false;
    gameObject()->SetActive(false);
}

bool LevelCompleteMoment::IsShowing() const { return gameObject()->activeSelf(); }

bool LevelCompleteMoment::Skip() {
    if (!IsShowing()) return false;
    // Hiding first makes IsShowing false before the callback runs, so a second press cannot skip
    // twice.
    Hide();
    if (onSkip) onSkip();
    return true;
}

void LevelCompleteMoment::OnPointerDown(const tw::PointerEventData&) { Skip(); }
