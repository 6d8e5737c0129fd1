#pragma once
#include <string>
#include <vector>

#include "config/LocalizationManager.h"

// The player's choice of language in the settings: the languages of the game's text
// table, each under its own name, and the change itself, kept as the same stored
// choice that --language makes, with every localized label shown again at once.
class LanguageChoice {
public:
    using ELanguage = Toolkit::LocalizationManager::ELanguage;

    // The languages the text table has a column for, in its order.
    static std::vector<ELanguage> Offered();
    // The language as its speakers write it ("Français"); the member name for others.
    static std::string OwnName(ELanguage language);
    // The language `step` places after the current one in Offered (wrapping round).
    static ELanguage Stepped(int step);
    static void Choose(ELanguage language);
};
