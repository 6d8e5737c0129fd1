/*
 * Asks for a rating and resumes the play flow through _onClose, whichever button is used. Both
 * handlers end in Disappear.
 */
#include "screens/PopupRating.h"

#include "foundation/OSHelper.h"
#include "playerdata/DataGameSave.h"
#include "screens/AnimIcon.h"
#include "services/AnalyticsManager.h"

void PopupRating::Show(std::function<void()> action) {
    PopupRating* popup = CheckInstance();
    // If the dialog cannot be created, the action still runs, so the game does not stall between
    // levels.
    if (!popup) {
        if (action) action();
        return;
    }
    popup->_onClose = std::move(action);
    popup->Appear();
}

void PopupRating::Appear() {
    Popups::Appear();
    _AnimateAppear();
    if (IconEffect) IconEffect->CreateAnim();
}

void PopupRating::OnRating() {
    if (!_TakeTap()) return;
    DataGameSave::CheckInit();
    // Marked as rated on the tap itself, before the store opens; whether a rating was left is not
    // checked.
    DataGameSave::data->IsRatted = true;
    OSHelper::OpenAppstore();
    Disappear();
}

void PopupRating::OnClose() {
    if (!_TakeTap()) return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Track_click_nothank_rating();
    Disappear();
}
