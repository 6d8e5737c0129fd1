/*
 * Keeps the follow-up in _onClose when the request opens, and both buttons end in Disappear once
 * TakeTap has accepted the tap.
 */
#include "screens/PopupRating.h"

#include "foundation/DeviceActions.h"
#include "playerdata/DataGameSave.h"
#include "screens/AnimIcon.h"
#include "services/AnalyticsManager.h"

void PopupRating::Show(std::function<void()> action) {
    PopupRating* popup = CheckInstance();
    // Without a dialog the action runs straight away, otherwise the play flow would stop here.
    if (!popup) {
        if (action) action();
        return;
    }
    popup->_onClose = std::move(action);
    popup->Appear();
}

void PopupRating::Appear() {
    Popups::Appear();
    AnimateAppear();
    if (iconEffect) iconEffect->CreateAnim();
}

void PopupRating::OnRating() {
    if (!TakeTap()) return;
    DataGameSave::CheckInit();
    // The flag records the tap itself, whether or not a rating is then given.
    DataGameSave::Record()->isRatted = true;
    DeviceActions::OpenAppstore();
    Disappear();
}

void PopupRating::OnClose() {
    if (!TakeTap()) return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackClickNothankRating();
    Disappear();
}
