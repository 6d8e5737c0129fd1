#pragma once
#include <any>

#include "platform/Object.h"
#include "screens/PopupCountdown.h"
#include "screens/Popups.h"

namespace tw {
class GameObject;
class Text;
}  // namespace tw

// The pause dialog of the play scene, with two faces: the buttons (resume, restart,
// home) and the resume countdown 3-2-1-0, during which taps stay locked.
class PopupPause : public PopupInstance<PopupPause> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupPause/Popup Pause";
    static constexpr int kCountdownFrom = 3;
    static constexpr float kStepSeconds = 1.0f;
    static constexpr float kSpinSecondsPerTurn = 1.0f;

    tw::Ref<tw::GameObject> objWaiting;
    tw::Ref<tw::Text> txtCountdown;
    tw::Ref<tw::GameObject> objReady;
    tw::Ref<tw::GameObject> objUi;

    // Opens the dialog on its buttons; the caller has paused the game.
    static void Show();

    void Appear() override;

    void OnResume();
    void OnRestart();
    void OnHome();

private:
    void ShowStep(int number);

    PopupCountdown _countdown;
};
