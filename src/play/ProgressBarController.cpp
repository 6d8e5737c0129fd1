/*
 * Drives the play screen's progress bar. Init turns the floors passed into a target width, and
 * Update moves the fill toward it a step at a time, so the bar glides instead of jumping. Init
 * also lights the stars as the share of floors passes fixed thresholds, with starGet remembering
 * how many are lit. Restart clears the width, target and stars for a new level.
 */
#include "play/ProgressBarController.h"

#include <algorithm>
#include <string>

#include "config/DataManager.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"

namespace {
void SetFillWidth(tw::Image* fill, float width) {
    static_cast<tw::RectTransform*>(fill->transform())
        ->SetSizeDelta(tw::Vector2(width, ProgressBarController::kHeight));
}
}  // namespace

void ProgressBarController::Restart() {
    if (imgProgress) SetFillWidth(imgProgress.Get(), 0);
    starGet = 0;
    temp = 0;
    des = 0;
    if (imgNextLevel) imgNextLevel->gameObject()->SetActive(false);
    const bool music = Data().gameMode == EGameMode::Music;
    if (levelGroup) levelGroup->SetActive(!music);
    if (starGroup) starGroup->SetActive(music);
    for (const auto& star : listStar) {
        if (!star) continue;
        star->color = kGrey;
        star->grayscale = true;
    }
}

void ProgressBarController::Init(int from, int max) {
    // With max 20, from 5 gives 5 * 592 / 20 = 148, while from 0 gives the minimum of 20. As the
    // divisor, max must be above zero.
    des = std::max(kMinWidth, static_cast<float>(from) * kFullWidth / static_cast<float>(max));
    const int level = Data().arcadeLevel;
    if (level != _shownLevel) {
        _shownLevel = level;
        if (txtCurrentLevel) txtCurrentLevel->SetText(std::to_string(level));
        if (txtNextLevel) txtNextLevel->SetText(std::to_string(level + 1));
    }
    const float p = static_cast<float>(from) / static_cast<float>(max);
    constexpr std::array<float, 3> kThresholds{0.3f, 0.7f, 1.0f};
    // starGet is both the count and the index of the next star, so the range test has to come
    // first. One call lights at most one star: a jump from 0.2 to 1.0 needs three calls to light
    // them all.
    if (starGet < 3 && p >= kThresholds[static_cast<std::size_t>(starGet)]) {
        tw::Image* star = listStar[static_cast<std::size_t>(starGet)].Get();
        ++starGet;
        if (star) LightStar(star);
    }
}

void ProgressBarController::LightStar(tw::Image* star) {
    tw::Transform* t = star->transform();
    star->gameObject()->SetActive(true);
    t->SetLocalScale(tw::Vector3(1));
    tw::Tweens::RotateBy(t, tw::Vector3(0, 0, 360), 0.7f);
    // Growing for 0.5 s and shrinking for 0.2 s matches the 0.7 s of the full turn.
    tw::Tweens::Scale(t, 1.5f, 0.5f).OnComplete([t] { tw::Tweens::Scale(t, 1.0f, 0.2f); });
    star->grayscale = false;
    star->color = tw::Color::White();
}

void ProgressBarController::Update() {
    // The step is per call, not per second, and the last one may pass the target by less than a
    // step: 148 is reached after 99 calls, at 148.5.
    if (!imgProgress || temp >= des) return;
    temp += kFillStep;
    SetFillWidth(imgProgress.Get(), temp);
}

void ProgressBarController::LastFloor() {
    if (!imgNextLevel) return;
    tw::Transform* badge = imgNextLevel->transform();
    imgNextLevel->gameObject()->SetActive(true);
    badge->SetLocalScale(tw::Vector3(0));
    tw::Tweens::Scale(badge, 1.0f, 0.5f).SetEase(tw::Ease::OutBack);
}
