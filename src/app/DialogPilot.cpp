#include "app/DialogPilot.h"

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Transform.h"
#include "platform/services/HouseAdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "play/GameStatics.h"
#include "play/PlayReport.h"
#include "screens/PopupResultMusic.h"
#include "screens/PopupResultNormal.h"
#include "screens/PopupRevive.h"
#include "screens/Popups.h"
#include "services/AdManager.h"

namespace {
// What a dialog other than the revive offer is answered with, first found first.
constexpr std::string_view kAnswers[] = {"OnResume", "OnRetry", "OnLoseIt", "OnLoseItBall", "OnClose"};
}  // namespace

bool DialogPilot::HasScreen() { return !Popups::Stacks().empty() || AdOnScreen(); }

// The ad's overlay is drawn above everything and takes every tap: it is what a tap at
// the middle of the screen reaches.
bool DialogPilot::AdOnScreen() {
    const tw::Vector2 middle(static_cast<float>(tw::Screen::width) * 0.5f,
                             static_cast<float>(tw::Screen::height) * 0.5f);
    tw::Graphic* hit = tw::UiSystem::Raycast(middle);
    return hit && hit->transform()->root()->gameObject()->GetComponent<tw::HouseAdOverlay>();
}

int DialogPilot::LevelKey() { return static_cast<int>(PlayReport::Levels().size()); }

bool DialogPilot::Lift() {
    tw::Button* pressed = _pressed.Get();
    if (!pressed) return false;
    // The second half of the tap: lift the finger where it went down.
    tw::Input::PushUp(_at);
    ++_taps[pressed->gameObject()->name];
    _pressed = nullptr;
    _sinceTap = 0;
    return true;
}

bool DialogPilot::Ready(float dt) {
    _sinceTap += dt;
    if (Lift()) return false;
    if (AdOnScreen()) {
        // The video plays to its end; the screen gets a moment to hear of it after.
        _sinceTap = 0;
        return false;
    }
    return _sinceTap >= kSecondsBetweenTaps && !GameStatics::Current().isAnimating;
}

bool DialogPilot::Tap(tw::Button& button) {
    const tw::Vector2 at = static_cast<tw::RectTransform*>(button.transform())->WorldBounds().center();
    if (!Reachable(button, at)) return false;
    tw::Input::PushDown(at);
    _pressed = &button;
    _at = at;
    return true;
}

void DialogPilot::Drive(float dt) {
    if (!Ready(dt) || Popups::Stacks().empty()) return;
    Popups* top = Popups::Stacks().back().Get();
    if (!top || !top->root || !top->root->blocksRaycasts) return;
    tw::Button* button = Choose(*top);
    if (!button) return;
    const bool revive = dynamic_cast<PopupRevive*>(top) && button->gameObject()->name == "OnRetry";
    if (!Tap(*button) || !revive) return;
    if (_levelAsked != LevelKey()) _revivesAsked = 0;
    _levelAsked = LevelKey();
    ++_revivesAsked;
}

tw::Button* DialogPilot::Choose(Popups& dialog) {
    tw::Transform* root = dialog.transform();
    if (dynamic_cast<PopupRevive*>(&dialog)) {
        const AdManager* ads = AdManager::Instance();
        const int asked = _levelAsked == LevelKey() ? _revivesAsked : 0;
        const bool revive = ads && ads->IsRewardedVideoAvailable() && asked < kRevivesPerLevel;
        return Popups::FindButton(root, revive ? "OnRetry" : "OnNothanks");
    }
    // Now and then a result dialog goes home, and a song's result always does.
    if (dynamic_cast<PopupResultMusic*>(&dialog)) return Popups::FindButton(root, "OnHome");
    if (dynamic_cast<PopupResultNormal*>(&dialog) && ResultSeen(dialog) % kResultsPerHomeVisit == 0)
        if (tw::Button* home = Popups::FindButton(root, "OnHome")) return home;
    for (std::string_view name : kAnswers)
        if (tw::Button* button = Popups::FindButton(root, name)) return button;
    return nullptr;
}

bool DialogPilot::Reachable(tw::Button& button, tw::Vector2 at) {
    const tw::Graphic* hit = tw::UiSystem::Raycast(at);
    return hit && (hit->transform() == button.transform() || hit->transform()->IsChildOf(button.transform()));
}

int DialogPilot::ResultSeen(const Popups& dialog) {
    if (_lastResult != &dialog || _lastResultLevel != LevelKey()) {
        _lastResult = &dialog;
        _lastResultLevel = LevelKey();
        ++_results;
    }
    return _results;
}
