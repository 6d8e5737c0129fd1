#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowDictionary.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace Toolkit {

class TextLocalizer;

// The game's interface texts in the player's language. The translation table is a
// CSV whose header names a language per column (after the key column) and whose rows
// hold a key and its translations in that order. The language is chosen on the
// first lookup: the one stored under "MyLocalization", else the desktop's language
// when the table has it, else the default language; the choice is stored.
class LocalizationManager : public tw::Component {
public:
    enum class ELanguage : std::int32_t {
        None = -1,
        Afrikaans = 0,
        Arabic = 1,
        Basque = 2,
        Belarusian = 3,
        Bulgarian = 4,
        Catalan = 5,
        Chinese = 6,
        Czech = 7,
        Danish = 8,
        Dutch = 9,
        English = 10,
        Estonian = 11,
        Faroese = 12,
        Finnish = 13,
        French = 14,
        German = 15,
        Greek = 16,
        Hebrew = 17,
        Hugarian = 18,
        Hungarian = 18,
        Icelandic = 19,
        Indonesian = 20,
        Italian = 21,
        Japanese = 22,
        Korean = 23,
        Lithuanian = 25,
        Norwegian = 26,
        Polish = 27,
        Portuguese = 28,
        Romanian = 29,
        Russian = 30,
        SerboCroatian = 31,
        Slovak = 32,
        Slovenian = 33,
        Spanish = 34,
        Swedish = 35,
        Thai = 36,
        Turkish = 37,
        Ukrainian = 38,
        Vietnamese = 39,
        ChineseSimplified = 40,
        ChineseTraditional = 41,
        Unknown = 42,
    };
    enum class EPath { RESOURCES = 0, PERSISTENT = 1 };
    enum class EMode { CACHE_ONLY = 0, DEVICE_LANGUAGE_ONLY = 1, DEVICE_LANGUAGE_AND_CACHE = 2 };

    LocalizationManager() { mReceivesFrameCalls = false; }

    static LocalizationManager* Instance();

    // The member name of a language as the table's header writes it ("" for none).
    static std::string_view LanguageName(ELanguage language);
    // The language of a member name; nothing for a name that is not one.
    static std::optional<ELanguage> LanguageFromName(std::string_view name);
    // True for the numbers that name a language (None and 24 do not).
    static bool IsDefined(int value);

    std::string mPathPersistent = "/localization.csv";
    std::string mPathResources = "Configs/localization";
    EPath mPath = EPath::RESOURCES;
    EMode mMode = EMode::DEVICE_LANGUAGE_AND_CACHE;
    ELanguage mDefaultLanguage = ELanguage::Vietnamese;

    // The current language, chosen first when none is.
    ELanguage Language();
    // Makes `language` current and stores it at once; the texts are not refreshed.
    void SetLanguage(ELanguage language);

    // The translation of `key` in the current language, or `key` itself.
    std::string LoadKey(const std::string& key);
    // Makes `language` current and finds its column (the first column when the
    // table has none for it).
    void LoadLanguage(ELanguage language);
    void Reload();

    void Register(TextLocalizer* localization);
    void Unregister(TextLocalizer* localization);
    // Shows the translation again on every live, active localized label.
    void Refresh();

    // `input` with each word that carries `prefixLoc` (a five-character marker)
    // translated: the key runs from the marker to a closing colour tag, else to the
    // word's end less one trailing ',' or '.'. Every word is followed by one space.
    std::string LocalizeKeys(std::string_view input, std::string_view prefixLoc);

    int LanguageIndex() const { return _languageIndex; }
    const std::optional<std::vector<std::string>>& LanguageKeys() const { return _languageKeys; }

private:
    ELanguage ChooseLanguage();
    std::optional<ELanguage> CachedLanguage() const;
    ELanguage DeviceLanguage();
    bool TableHas(ELanguage language);
    void Parse(const std::string& text);

    ELanguage _languageType = ELanguage::None;
    std::optional<std::vector<std::string>> _languageKeys;
    int _languageIndex = 0;
    RowDictionary _dictionary;
    std::vector<tw::Ref<TextLocalizer>> _listLocalization;
    // Keys already reported missing, so each is logged once.
    std::set<std::string, std::less<>> _missingKeys;
};

}  // namespace Toolkit
