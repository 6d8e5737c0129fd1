/*
 * Asks before a song is unlocked. Show stores the action and the name before opening; OnClaim
 * passes the action to CloseByButton, while OnLoseIt passes none and so drops it.
 */
#include "screens/PopupUnlockSong.h"

#include "platform/ui/Text.h"
#include "screens/AnimIcon.h"

void PopupUnlockSong::Show(const std::string& songName, std::function<void()> ActionYes) {
    PopupUnlockSong* popup = CheckInstance();
    if (!popup) return;
    popup->_onYes = std::move(ActionYes);
    if (popup->txtSong) popup->txtSong->SetText(songName);
    popup->Appear();
}

void PopupUnlockSong::Appear() {
    Popups::Appear();
    AnimateAppear();
    if (iconEffect) iconEffect->CreateAnim();
}

void PopupUnlockSong::OnClaim() { CloseByButton(_onYes); }

void PopupUnlockSong::OnLoseIt() { CloseByButton(); }
