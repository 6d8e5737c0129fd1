/*
 * Runs the revive dialog from its opening to the player's choice. Show opens it and then stores
 * the two caller actions; Appear restarts the countdown, whose steps drive the number, the
 * spinning mark and the decline text. Both choices leave their action in _onClose before the close
 * starts, OnNothanks at once through CloseByButton and OnRetry ahead of the video whose reward
 * closes the dialog.
 */
#include "screens/PopupRevive.h"

#include <string>

#include "config/DataManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "play/Sounds.h"
#include "screens/AnimIcon.h"
#include "screens/UiSpin.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace {
// Called from the reward callback, so a video that brings no reward is not counted.
void TrackRevive() {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (!analytics) return;
    if (Data().gameMode == EGameMode::Music)
        analytics->TrackRevivePlayMusic();
    else
        analytics->TrackRevivePlayLevel();
}
}  // namespace

void PopupRevive::Show(std::function<void()> ActionYes, std::function<void()> ActionNo) {
    PopupRevive* popup = CheckInstance();
    if (!popup) return;
    popup->Appear();
    popup->_onYes = std::move(ActionYes);
    popup->_onNo = std::move(ActionNo);
}

void PopupRevive::Appear() {
    Popups::Appear();
    StartCountdown();
    AnimateAppear();
    if (iconEffect) iconEffect->CreateAnim();
}

void PopupRevive::StartCountdown() {
    isnothank = false;
    _watching = false;
    if (objWaiting) {
        objWaiting->SetActive(true);
        UiSpin::Start(objWaiting->transform(), kSpinSecondsPerTurn);
    }
    if (tw::Text* text = noThanks.Get()) {
        text->gameObject()->SetActive(false);
        // A fade left over from an earlier opening would go on changing the colour after the reset
        // to transparent below.
        tw::Tweens::Kill(text);
        text->color = tw::Color(1, 1, 1, 0);
    }
    if (txtCountdown) txtCountdown->SetText(std::to_string(kCountdownFrom));
    _countdown.Start(kCountdownFrom, kStepSeconds, [self = tw::Ref<PopupRevive>(this)](int number) {
        if (self) self->ShowStep(number);
    });
}

void PopupRevive::ShowStep(int number) {
    if (txtCountdown) txtCountdown->SetText(std::to_string(number));
    if (number == kCountdownFrom - 1) {
        if (tw::Text* text = noThanks.Get()) {
            text->gameObject()->SetActive(true);
            tw::UiTweens::ColorTo(text, tw::Color::White(), kNothanksFadeSeconds);
        }
    }
    if (number == 0 && objWaiting) {
        UiSpin::Stop(objWaiting->transform(), false);
        objWaiting->SetActive(false);
    }
    if (!isnothank) Sounds::Play(&Sounds::cooldown);
}

void PopupRevive::OnRetry() {
    if (!TakeTap()) return;
    isnothank = true;
    _onClose = _onYes;
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    _watching = true;
    ads->ShowVideo([self = tw::Ref<PopupRevive>(this)] {
        if (!self || !self->_watching) return;
        // Cleared before the close, so a second call of this callback neither counts nor closes
        // again.
        self->_watching = false;
        TrackRevive();
        self->Disappear();
    });
}

void PopupRevive::OnNothanks() {
    // CloseByButton takes the tap again with its click, so this first check stays silent to avoid
    // a double sound.
    if (!TakeTap(false)) return;
    isnothank = true;
    _watching = false;
    CloseByButton(_onNo);
}
