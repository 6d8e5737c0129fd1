#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The moment after an Arcade level is won: the finished level's number, a burst of
// stars and the gems the win pays, over the play field while the ball rests on the
// finish floor. It is gone before the next level starts and never holds the game up:
// a press anywhere on it goes on to the next level at once (`OnSkip`), and that press
// never reaches the tower.
class LevelCompleteMoment : public tw::Component, public tw::IPointerDownHandler {
public:
    static constexpr float kSeconds = 1.3f;  // shown, fade included (the next level comes 1.5 s after the finish)
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kPopSeconds = 0.35f;
    static constexpr float kBurstScale = 2.6f;
    static constexpr float kBurstAlpha = 0.7f;
    static constexpr float kSparkDistance = 420.0f;
    static constexpr int kSparks = 8;

    tw::Ref<tw::CanvasGroup> group;                 // the whole moment, full screen; it takes the press while shown
    tw::Ref<tw::RectTransform> title, burst, gems;  // the burst's picture fades as it swells
    std::array<tw::Ref<tw::RectTransform>, kSparks> sparks;
    tw::Ref<tw::Text> txtLevel, txtGems;
    std::function<void()> onSkip;

    void Show(int level, int gemsWon);
    void Hide();
    bool IsShowing() const;
    // Goes on to the next level at once, as a press on the moment does (Enter or Space
    // on the desktop); false when the moment is not showing.
    bool Skip();
    // The level's caption, "LEVEL 5" in the player's language.
    static std::string LevelText(int level);

    void OnPointerDown(const tw::PointerEventData& data) override;

private:
    void DoBurst();
    void StopTweens();
};
