#pragma once
#include <any>
#include <functional>

#include "platform/Object.h"
#include "screens/PopupCountdown.h"
#include "screens/Popups.h"

namespace tw {
class GameObject;
class Text;
}  // namespace tw
class AnimIcon;

// The second chance after a death: watch a rewarded video to play on from where the
// ball died, or decline and end the level. A countdown from 5 to 0 runs for show;
// the dialog never closes by itself, and the decline appears only from "4" on.
class PopupRevive : public PopupInstance<PopupRevive> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupRevise/Popup Revise";
    static constexpr int kCountdownFrom = 5;
    static constexpr float kStepSeconds = 1.0f;
    static constexpr float kNothanksFadeSeconds = 0.5f;
    static constexpr float kSpinSecondsPerTurn = 1.0f;

    tw::Ref<tw::Text> txtCountdown;
    tw::Ref<tw::GameObject> objWaiting;
    // The decline text, on the object of the decline button.
    tw::Ref<tw::Text> noThanks;
    tw::Ref<AnimIcon> iconAd;
    tw::Ref<AnimIcon> iconEffect;
    // A choice has been made: the countdown goes on silently.
    bool isnothank = false;

    // Opens the dialog; `ActionYes` runs after a watched video closes it, `ActionNo`
    // after the decline closes it.
    static void Show(std::function<void()> ActionYes, std::function<void()> ActionNo);

    void Appear() override;

    void OnRetry();
    void OnNothanks();

private:
    void StartCountdown();
    void ShowStep(int number);

    // A video was asked for and no decline has come since: only then does its
    // reward close the dialog (a decline in the moment before the reward arrives wins).
    bool _watching = false;
    std::function<void()> _onYes;
    std::function<void()> _onNo;
    PopupCountdown _countdown;
};
