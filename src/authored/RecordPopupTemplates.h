#pragma once

// The home screen's records: the achievements (Awards) and the player's best
// levels and songs (Ranks), in the look of the other dialogs.
class RecordPopupTemplates {
public:
    static void Register();
};
