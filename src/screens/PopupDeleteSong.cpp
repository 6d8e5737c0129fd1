/*
 * Asks before a song is deleted: Show stores the opener's action in place of any earlier one, and
 * OnDelete hands it to the closing step, which OnKeep runs without it.
 */
#include "screens/PopupDeleteSong.h"

#include "platform/ui/Text.h"

void PopupDeleteSong::Show(const std::string& songName, std::function<void()> onDelete) {
    PopupDeleteSong* popup = CheckInstance();
    if (!popup) return;
    popup->_onDelete = std::move(onDelete);
    if (popup->txtSong) popup->txtSong->SetTextCut(songName);
    popup->Appear();
}

void PopupDeleteSong::Appear() {
    Popups::Appear();
    AnimateAppear();
}

void PopupDeleteSong::OnDelete() { CloseByButton(_onDelete); }

void PopupDeleteSong::OnKeep() { CloseByButton(); }
