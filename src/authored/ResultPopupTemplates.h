#pragma once

// The two result dialogs' templates: the Arcade loss and the song result.
class ResultPopupTemplates {
public:
    static void Register();
};
