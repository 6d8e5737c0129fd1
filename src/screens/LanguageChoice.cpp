/*
 * Works out which languages the player can pick, how each is named and which comes next, and
 * applies the pick. Stepped only returns a language; nothing changes until Choose is called with
 * it.
 */
#include "screens/LanguageChoice.h"

#include <algorithm>

using Toolkit::LocalizationManager;

std::vector<LanguageChoice::ELanguage> LanguageChoice::Offered() {
    LocalizationManager* localization = LocalizationManager::Instance();
    // The keys are empty until loaded. If the reload brings none, the loop below runs over an
    // empty list.
    if (!localization->LanguageKeys()) localization->Reload();
    std::vector<ELanguage> languages;
    for (const std::string& name : localization->LanguageKeys().value_or(std::vector<std::string>{}))
        if (const auto language = LocalizationManager::LanguageFromName(name);
            language && *language != ELanguage::None && *language != ELanguage::Unknown)
            languages.push_back(*language);
    return languages;
}

// Each name is written in its own language, so players can find theirs whatever language is
// showing.
std::string LanguageChoice::OwnName(ELanguage language) {
    switch (language) {
    case ELanguage::English: return "English";
    case ELanguage::Vietnamese: return "Tiếng Việt";
    case ELanguage::French: return "Français";
    case ELanguage::German: return "Deutsch";
    case ELanguage::Spanish: return "Español";
    default: return std::string(LocalizationManager::LanguageName(language));
    }
}

LanguageChoice::ELanguage LanguageChoice::Stepped(int step) {
    const std::vector<ELanguage> languages = Offered();
    const ELanguage current = LocalizationManager::Instance()->Language();
    // Also keeps the modulo below from dividing by 0.
    if (languages.empty()) return current;
    const auto found = std::find(languages.begin(), languages.end(), current);
    const int count = static_cast<int>(languages.size());
    const int at = found == languages.end() ? 0 : static_cast<int>(found - languages.begin());
    // The second modulo wraps negative steps: with 5 languages, -1 from index 0 gives -1, then 4,
    // the last one.
    return languages[static_cast<std::size_t>(((at + step) % count + count) % count)];
}

void LanguageChoice::Choose(ELanguage language) {
    LocalizationManager* localization = LocalizationManager::Instance();
    localization->LoadLanguage(language);
    localization->Refresh();
}
