#pragma once

// The templates of the two dialogs over the play field: the revive offer after a
// death and the pause dialog.
class PlayPopupTemplates {
public:
    static void Register();
};
