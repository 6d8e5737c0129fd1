#pragma once

// The templates of the offer and small dialogs: the mid-game offer (song and ball
// faces), the rating request, the settings and the download progress.
class OfferPopupTemplates {
public:
    static void Register();
};
