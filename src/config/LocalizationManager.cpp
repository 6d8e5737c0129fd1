/*
 * Turns text keys into the player's language by choosing a language, loading a CSV table and
 * reading one column of it. The first LoadKey with no language set goes through Language, which
 * picks from the stored choice, the device and the default, and then through LoadLanguage, which
 * stores the pick and looks up its column. The header row and the data rows share that column
 * index. Neither SetLanguage nor LoadLanguage redraws the registered labels, so a language change
 * takes LoadLanguage and then Refresh.
 */
#include "config/LocalizationManager.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "config/CsvReader.h"
#include "config/TextLocalizer.h"
#include "foundation/FindOrCreateComponent.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"

namespace Toolkit {

namespace {
using ELanguage = LocalizationManager::ELanguage;

// Member names by number; 18 is written "Hungarian", and "Hugarian" is read as well.
constexpr std::array<std::pair<ELanguage, std::string_view>, 43> kNames = {{
    {ELanguage::Afrikaans, "Afrikaans"},
    {ELanguage::Arabic, "Arabic"},
    {ELanguage::Basque, "Basque"},
    {ELanguage::Belarusian, "Belarusian"},
    {ELanguage::Bulgarian, "Bulgarian"},
    {ELanguage::Catalan, "Catalan"},
    {ELanguage::Chinese, "Chinese"},
    {ELanguage::Czech, "Czech"},
    {ELanguage::Danish, "Danish"},
    {ELanguage::Dutch, "Dutch"},
    {ELanguage::English, "English"},
    {ELanguage::Estonian, "Estonian"},
    {ELanguage::Faroese, "Faroese"},
    {ELanguage::Finnish, "Finnish"},
    {ELanguage::French, "French"},
    {ELanguage::German, "German"},
    {ELanguage::Greek, "Greek"},
    {ELanguage::Hebrew, "Hebrew"},
    {ELanguage::Hungarian, "Hungarian"},
    {ELanguage::Hugarian, "Hugarian"},
    {ELanguage::Icelandic, "Icelandic"},
    {ELanguage::Indonesian, "Indonesian"},
    {ELanguage::Italian, "Italian"},
    {ELanguage::Japanese, "Japanese"},
    {ELanguage::Korean, "Korean"},
    {ELanguage::Lithuanian, "Lithuanian"},
    {ELanguage::Norwegian, "Norwegian"},
    {ELanguage::Polish, "Polish"},
    {ELanguage::Portuguese, "Portuguese"},
    {ELanguage::Romanian, "Romanian"},
    {ELanguage::Russian, "Russian"},
    {ELanguage::SerboCroatian, "SerboCroatian"},
    {ELanguage::Slovak, "Slovak"},
    {ELanguage::Slovenian, "Slovenian"},
    {ELanguage::Spanish, "Spanish"},
    {ELanguage::Swedish, "Swedish"},
    {ELanguage::Thai, "Thai"},
    {ELanguage::Turkish, "Turkish"},
    {ELanguage::Ukrainian, "Ukrainian"},
    {ELanguage::Vietnamese, "Vietnamese"},
    {ELanguage::ChineseSimplified, "ChineseSimplified"},
    {ELanguage::ChineseTraditional, "ChineseTraditional"},
    {ELanguage::Unknown, "Unknown"},
}};

constexpr std::string_view kClass = "[LocalizationManager] ";
// LocalizeKeys removes this many characters whatever the length of the prefix it is given, so a
// marker must be five characters long.
constexpr std::size_t kMarkerLength = 5;
constexpr std::string_view kColorClose = "</color>";

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Nothing is returned when the file cannot be opened; an empty file gives an empty string
    // instead.
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }
}  // namespace

LocalizationManager* LocalizationManager::Instance() {
    return FindOrCreateComponent<LocalizationManager>("LocalizationManager");
}

std::string_view LocalizationManager::LanguageName(ELanguage language) {
    for (const auto& [value, name] : kNames)
        if (value == language) return name;
    return {};
}

std::optional<ELanguage> LocalizationManager::LanguageFromName(std::string_view name) {
    for (const auto& [value, known] : kNames)
        if (known == name) return value;
    return std::nullopt;
}

bool LocalizationManager::IsDefined(int value) {
    return std::any_of(kNames.begin(), kNames.end(),
                       [value](const auto& entry) { return static_cast<int>(entry.first) == value; });
}

ELanguage LocalizationManager::Language() {
    // A language chosen here is kept in memory but not written to the preferences, and its column
    // is not looked up; LoadLanguage does both.
    if (_languageType == ELanguage::None) _languageType = ChooseLanguage();
    return _languageType;
}

void LocalizationManager::SetLanguage(ELanguage language) {
    _languageType = language;
    DataHelper::SetInt(PrefKeys::ChosenLanguage, static_cast<int>(language));
    tw::Preferences::Save();
}

std::optional<ELanguage> LocalizationManager::CachedLanguage() const {
    const int cached = DataHelper::GetInt(PrefKeys::ChosenLanguage, PrefKeys::ChosenLanguageDefault);
    // The stored number may be one that no language has, such as 24, and casting it would give a
    // value without a name.
    if (cached == PrefKeys::ChosenLanguageDefault || !IsDefined(cached)) return std::nullopt;
    return static_cast<ELanguage>(cached);
}

// The desktop's language when it names one this table translates into; otherwise the
// default language, so a player whose language the game does not speak sees the
// default rather than a column chosen by position.
ELanguage LocalizationManager::DeviceLanguage() {
    const std::optional<ELanguage> device = LanguageFromName(tw::Device::SystemLanguage());
    // Unknown is in the name table, so it is recognised like a real language and has to be ruled
    // out here. TableHas loads the translation table if that has not happened yet.
    if (device && *device != ELanguage::Unknown && TableHas(*device)) return *device;
    return mDefaultLanguage;
}

bool LocalizationManager::TableHas(ELanguage language) {
    if (!_languageKeys) Reload();
    const std::string_view name = LanguageName(language);
    return std::find(_languageKeys->begin(), _languageKeys->end(), name) != _languageKeys->end();
}

ELanguage LocalizationManager::ChooseLanguage() {
    // A stored choice wins without a check that the table has a column for it.
    // DEVICE_LANGUAGE_ONLY ignores it, although LoadLanguage still writes the choice in that mode.
    if (mMode != EMode::DEVICE_LANGUAGE_ONLY)
        if (const std::optional<ELanguage> cached = CachedLanguage()) return *cached;
    if (mMode == EMode::CACHE_ONLY) return mDefaultLanguage;
    return DeviceLanguage();
}

void LocalizationManager::LoadLanguage(ELanguage language) {
    SetLanguage(language);
    if (!_languageKeys) Reload();
    const std::string_view name = LanguageName(_languageType);
    const auto found = std::find(_languageKeys->begin(), _languageKeys->end(), name);
    // With the header cells English and Vietnamese, Vietnamese gives 1. If no column matches, the
    // index keeps its previous value, which starts at 0.
    if (found != _languageKeys->end()) _languageIndex = static_cast<int>(found - _languageKeys->begin());
}

void LocalizationManager::Parse(const std::string& text) {
    _dictionary = CsvReader::DeserializeByRowAndRowName(text);
    // The dictionary keeps rows in order of first appearance, so its first entry is the header
    // row, whose cells name the languages. Without rows the earlier keys, if there are some, stay.
    if (!_dictionary.empty()) _languageKeys = _dictionary.begin()->second;
}

// Replaces the table but does not recompute _languageIndex; if the columns may have moved,
// LoadLanguage has to follow.
void LocalizationManager::Reload() {
    bool triedPersistent = false;
    if (mPath == EPath::PERSISTENT) {
        // The two parts are joined as plain strings, so mPathPersistent must bring its own leading
        // slash.
        const std::string path = tw::Device::PersistentDataPath().string() + mPathPersistent;
        if (const std::optional<std::string> text = ReadFile(path)) {
            Parse(*text);
        } else {
            tw::Log::Error(std::string(kClass) + "Reload(): Could not find file " + Quoted(path) + ".");
            triedPersistent = true;
        }
    }
    // In PERSISTENT mode the resource table is read when the file could not be opened; a file that
    // opens but holds no rows does not lead here.
    if (mPath == EPath::RESOURCES || triedPersistent) {
        if (const auto* asset = tw::Resources::Load<tw::TextAsset>(mPathResources)) {
            Parse(asset->text);
        } else {
            tw::Log::Error(std::string(kClass) + "Reload(): Could not find file " + Quoted(mPathResources) +
                           (triedPersistent ? " too." : "."));
        }
    }
    // TableHas and LoadLanguage dereference the keys right after calling Reload, so a value must
    // exist even when nothing could be read. Once it is set, those two no longer reload the table
    // by themselves.
    if (!_languageKeys) _languageKeys = std::vector<std::string>{std::string(LanguageName(mDefaultLanguage))};
}

std::string LocalizationManager::LoadKey(const std::string& key) {
    if (_languageType == ELanguage::None) LoadLanguage(Language());
    if (const RowDictionary::Cells* row = _dictionary.Find(key)) {
        const auto index = static_cast<std::size_t>(_languageIndex);
        // A row with too few cells counts as missing the key, but an empty cell is returned as it
        // is.
        if (index < row->size()) return (*row)[index];
    }
    if (_missingKeys.insert(key).second)
        tw::Log::Warning(std::string(kClass) + "LoadKey(): Key " + Quoted(key) + " missing or null");
    return key;
}

void LocalizationManager::Register(TextLocalizer* localization) { _listLocalization.emplace_back(localization); }

void LocalizationManager::Unregister(TextLocalizer* localization) {
    std::erase_if(_listLocalization,
                  [localization](const tw::Ref<TextLocalizer>& ref) { return ref.Get() == localization; });
}

void LocalizationManager::Refresh() {
    // Going backwards lets a dead reference be erased without shifting the entries still to be
    // visited.
    for (std::size_t i = _listLocalization.size(); i-- > 0;) {
        TextLocalizer* localization = _listLocalization[i].Get();
        if (!localization) {
            _listLocalization.erase(_listLocalization.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (localization->gameObject()->activeInHierarchy()) localization->Apply();
    }
}

std::string LocalizationManager::LocalizeKeys(std::string_view input, std::string_view prefixLoc) {
    std::string result;
    std::size_t start = 0;
    // The word after the last space counts even if it is empty: empty input gives one space, and
    // "a " gives "a" followed by two.
    while (start <= input.size()) {
        const std::size_t space = std::min(input.find(' ', start), input.size());
        std::string word(input.substr(start, space - start));
        // An empty prefix would match at 0 in every word and cost it five characters, so it is
        // taken to mean that there is no marker.
        if (const std::size_t marker = prefixLoc.empty() ? std::string::npos : word.find(prefixLoc);
            marker != std::string::npos) {
            word.erase(marker, kMarkerLength);
            std::size_t keyEnd = word.find(kColorClose, marker);
            if (keyEnd == std::string::npos) {
                keyEnd = word.size();
                // With the marker "[loc]", the word "[loc]PLAY," is now "PLAY,": keyEnd drops from
                // 5 to 4, the key is "PLAY" and the comma stays behind the translation. Comparing
                // with marker first avoids reading in front of the key when nothing follows the
                // marker.
                if (keyEnd > marker && (word[keyEnd - 1] == ',' || word[keyEnd - 1] == '.')) --keyEnd;
            }
            const std::string key = word.substr(marker, keyEnd - marker);
            if (!key.empty()) word.replace(marker, key.size(), LoadKey(key));
        }
        result += word;
        result += ' ';
        start = space + 1;
    }
    return result;
}

}  // namespace Toolkit
