/*
 * Offers gems for a video: Show stores the caller's action, and OnClaim alone hands it to
 * CloseByButton.
 */
#include "screens/PopupWatchAd.h"

#include <string>

#include "config/DataManager.h"
#include "platform/ui/Text.h"
#include "screens/AnimIcon.h"

void PopupWatchAd::Show(std::function<void()> ActionYes) {
    PopupWatchAd* popup = CheckInstance();
    if (!popup) return;
    popup->_onYes = std::move(ActionYes);
    popup->Appear();
}

std::string PopupWatchAd::AmountText(int gems) { return std::to_string(gems) + " <sprite=\"Icon Gem\" index=0> "; }

// The amount is read from Data() at each appearance, so it also follows a change made since the
// last one.
void PopupWatchAd::Appear() {
    Popups::Appear();
    if (txtGem) txtGem->SetText(AmountText(Data().AdVideoGem()));
    AnimateAppear();
    if (iconEffect) iconEffect->CreateAnim();
}

void PopupWatchAd::OnClaim() { CloseByButton(_onYes); }

void PopupWatchAd::OnLoseIt() { CloseByButton(); }
