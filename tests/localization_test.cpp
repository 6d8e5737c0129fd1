// The game's texts in the player's language: choosing the language, the table's
// columns and short rows, the localized labels, marked words, and the word filter.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "config/ForbiddenWordList.h"
#include "config/LocalizationManager.h"
#include "config/TextLocalizer.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/ui/Text.h"
#include "playerdata/PrefKeys.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using Toolkit::ForbiddenWordList;
using Toolkit::LocalizationManager;
using Toolkit::TextLocalizer;
using ELanguage = LocalizationManager::ELanguage;

namespace {
// Columns are counted after Key: English is 0 and Vietnamese is 1. The row "Short" stops after
// English, so it has no Vietnamese field.
constexpr char kEnglishVietnamese[] =
    "Key,English,Vietnamese\n"
    "Play,Play,Chơi\n"
    "Short,Short\n";

class Localization : public EngineHarness {
protected:
    // A manager reading `table` from the data folder.
    LocalizationManager* ManagerWith(const std::string& table) {
        // The temporary stream closes at the end of this statement, so the table is fully on disk
        // before the manager reads it.
        std::ofstream(DataDir() / "localization.csv") << table;
        LocalizationManager* manager = LocalizationManager::Instance();
        // Has to be set before the first lookup, because that lookup loads the table.
        manager->mPath = LocalizationManager::EPath::PERSISTENT;
        return manager;
    }
};
}  // namespace

TEST_F(Localization, TheFirstLookupChoosesStoresAndReadsTheLanguage) {
    // `stored` is the language's enum value as saved in the preferences, while `column` is its
    // place in the table's header; the two are unrelated numbers.
    const struct {
        const char* device;
        int stored;
        const char* play;
        int column;
    } cases[] = {
        {"English", 10, "Play", 0},
        // A language the table does not have: the default language, found in its column.
        {"French", 39, "Chơi", 1},
        {"Unknown", 39, "Chơi", 1},
    };
    for (const auto& c : cases) {
        // A choice stored by the previous case would win over the device's language, so each case
        // starts with none.
        tw::Preferences::DeleteAll();
        tw::Device::SetSystemLanguage(c.device);
        LocalizationManager* manager = ManagerWith(kEnglishVietnamese);
        // This lookup must come first: it makes the choice whose stored value and column the next
        // two checks read.
        EXPECT_EQ(manager->LoadKey("Play"), c.play) << c.device;
        EXPECT_EQ(tw::Preferences::GetInt(PrefKeys::ChosenLanguage, -1), c.stored) << c.device;
        EXPECT_EQ(manager->LanguageIndex(), c.column) << c.device;
        // Destroying the manager and stepping lets the next case start with a new one, whose first
        // lookup chooses the language again.
        tw::Destroy(manager->gameObject());
        Step();
    }
}

TEST_F(Localization, AStoredChoiceOutlivesTheDesktopsLanguage) {
    tw::Preferences::SetInt(PrefKeys::ChosenLanguage, static_cast<int>(ELanguage::Vietnamese));
    EXPECT_EQ(ManagerWith(kEnglishVietnamese)->LoadKey("Play"), "Chơi");

    // Only the desktop's language counts in that mode.
    tw::Destroy(LocalizationManager::Instance()->gameObject());
    Step();
    LocalizationManager* deviceOnly = ManagerWith(kEnglishVietnamese);
    // Set before the first lookup, when the language is chosen. The stored Vietnamese would give
    // "Chơi", so "Play" shows that it was passed over.
    deviceOnly->mMode = LocalizationManager::EMode::DEVICE_LANGUAGE_ONLY;
    EXPECT_EQ(deviceOnly->LoadKey("Play"), "Play");
}

TEST_F(Localization, ALanguageMissingFromTheHeaderUsesTheFirstColumn) {
    LocalizationManager* manager = ManagerWith(kEnglishVietnamese);
    // A language asked for by name is kept and stored even when the table lacks it, and only the
    // text falls back, to column 0. A missing device language instead turns into the default
    // language, as in the first test.
    manager->LoadLanguage(ELanguage::German);
    EXPECT_EQ(manager->Language(), ELanguage::German);
    EXPECT_EQ(manager->LanguageIndex(), 0);
    EXPECT_EQ(manager->LoadKey("Play"), "Play");
    EXPECT_EQ(tw::Preferences::GetInt(PrefKeys::ChosenLanguage, -1), static_cast<int>(ELanguage::German));
}

TEST_F(Localization, AShortRowOrAMissingKeyGivesTheKeyAndWarnsOncePerKey) {
    LocalizationManager* manager = ManagerWith(kEnglishVietnamese);
    manager->LoadLanguage(ELanguage::Vietnamese);
    // Capturing starts after the language is loaded, so the list holds only what the lookups log.
    LogCapture log;
    // Three passes over two keys make six failed lookups, yet exactly two lines are expected. The
    // English text of "Short" equals its key, so the warning is what shows that the row had no
    // translation.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(manager->LoadKey("Short"), "Short");
        EXPECT_EQ(manager->LoadKey("Absent"), "Absent");
    }
    EXPECT_EQ(log.lines, (std::vector<std::string>{"[LocalizationManager] LoadKey(): Key \"Short\" missing or null",
                                                   "[LocalizationManager] LoadKey(): Key \"Absent\" missing or null"}));
}

TEST_F(Localization, AMissingTableIsReportedAndTextsKeepTheirKeys) {
    LogCapture log;
    LocalizationManager* manager = LocalizationManager::Instance();
    manager->mPath = LocalizationManager::EPath::PERSISTENT;
    // With no file in the data folder and no resource of this name, both places the manager tries
    // come up empty; the errors are expected in that order.
    manager->mPathResources = "Configs/no_such_table";
    EXPECT_EQ(manager->LoadKey("Play"), "Play");
    const std::string file = tw::Device::PersistentDataPath().string() + "/localization.csv";
    EXPECT_EQ(log.errors, (std::vector<std::string>{
                              "[LocalizationManager] Reload(): Could not find file \"" + file + "\".",
                              "[LocalizationManager] Reload(): Could not find file \"Configs/no_such_table\" too."}));
    // Checked before it is dereferenced below. Even without a table the list holds one entry, the
    // default language.
    ASSERT_TRUE(manager->LanguageKeys());
    EXPECT_EQ(*manager->LanguageKeys(), std::vector<std::string>{"Vietnamese"});
}

TEST_F(Localization, ALabelShowsItsTranslationOnEveryEnableAndItsKeyWhileDisabled) {
    LocalizationManager* manager = ManagerWith(kEnglishVietnamese);
    manager->LoadLanguage(ELanguage::Vietnamese);
    auto* object = tw::GameObject::CreateWith<tw::RectTransform>("Label");
    auto* text = object->AddComponent<tw::Text>();
    text->SetText("Play");
    // The label's present text, "Play", serves as the key and is translated at once.
    TextLocalizer* localization = TextLocalizer::On(text);
    EXPECT_EQ(text->text(), "Chơi");
    localization->SetSuffix("!");
    EXPECT_EQ(text->text(), "Chơi!");
    // Disabling restores the bare key without the suffix, so the next enable looks up "Play" again
    // and not "Chơi!".
    object->SetActive(false);
    EXPECT_EQ(text->text(), "Play");
    object->SetActive(true);
    EXPECT_EQ(text->text(), "Chơi!");

    // A change of language reaches the live labels on refresh.
    Step();
    manager->LoadLanguage(ELanguage::English);
    manager->Refresh();
    // Both the key and the suffix outlive the change of language.
    EXPECT_EQ(text->text(), "Play!");
}

TEST_F(Localization, MarkedWordsAreTranslatedInPlace) {
    LocalizationManager* manager = ManagerWith(kEnglishVietnamese);
    manager->LoadLanguage(ELanguage::Vietnamese);
    // A marked key ends at the comma or at the "<", so punctuation and colour tags stay as they
    // were. The result ends in a space that the input does not have, and the comparison is exact.
    EXPECT_EQ(manager->LocalizeKeys("Tap #loc#Play, then <color=#ff0000>#loc#Play</color> now", "#loc#"),
              "Tap Chơi, then <color=#ff0000>Chơi</color> now ");
}

TEST_F(Localization, TheShippedTableSpeaksEachLanguageTheFontDraws) {
    // No test table is set here, so the manager reads the one that ships with the game.
    LocalizationManager* manager = LocalizationManager::Instance();
    const struct {
        ELanguage language;
        const char* resume;
    } cases[] = {{ELanguage::English, "Resume"},
                 {ELanguage::Vietnamese, "Tiếp tục"},
                 {ELanguage::French, "Reprendre"},
                 {ELanguage::German, "Weiter"},
                 {ELanguage::Spanish, "Reanudar"}};
    LogCapture log;
    for (const auto& c : cases) {
        manager->LoadLanguage(c.language);
        EXPECT_EQ(manager->LoadKey("Resume"), c.resume);
    }
    // A failed lookup logs a warning, so an empty log shows that each language has its own text
    // for the key.
    EXPECT_TRUE(log.lines.empty());
}

namespace {
// The word filter over a list written for the test.
class ForbiddenWords : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root is shared by the whole process, so the old one is saved here and restored
        // in TearDown.
        mShipped = tw::Resources::AssetRoot();
        mRoot = std::filesystem::temp_directory_path() / ("tumblewick-words-" + std::to_string(::getpid()));
        std::filesystem::create_directories(mRoot / "Configs");
    }
    void TearDown() override {
        tw::Resources::SetAssetRoot(mShipped);
        // Dropped after the root is restored, so that later loads cannot return the list written
        // for this test.
        tw::Resources::UnloadAll();
        std::filesystem::remove_all(mRoot);
    }
    void UseList(const std::string& csv) {
        // The file name's spelling is the one the word list looks for; a corrected spelling would
        // not be found.
        std::ofstream(mRoot / "Configs" / "fobbiden_word.csv") << csv;
        // Three things have to change together: the root, the cached resources and the words
        // already parsed from them. Leaving one out could keep the previous list in use.
        tw::Resources::SetAssetRoot(mRoot);
        tw::Resources::UnloadAll();
        ForbiddenWordList::Unload();
    }
    std::filesystem::path mShipped, mRoot;
};
}  // namespace

TEST_F(ForbiddenWords, EveryOccurrenceIsMaskedAndTheRestKept) {
    UseList("bad\n");
    // The mask is as long as the word, and by default case does not matter: "BAD" becomes "***"
    // too.
    EXPECT_EQ(ForbiddenWordList::ReplaceForbiddenWords("a bad day, BAD luck"), "a *** day, *** luck");
    // Spaces around the text are trimmed even when nothing is masked.
    EXPECT_EQ(ForbiddenWordList::ReplaceForbiddenWords("  fine  "), "fine");
    EXPECT_TRUE(ForbiddenWordList::ExistForbiddenWord("so Bad"));
    EXPECT_FALSE(ForbiddenWordList::ExistForbiddenWord("so Bad", false, false));
    // Text of spaces alone counts as forbidden.
    EXPECT_TRUE(ForbiddenWordList::ExistForbiddenWord("   "));
}

TEST_F(ForbiddenWords, AnEmptyEntryIsNotAWord) {
    UseList("bad,,two words\n,\n");
    // An entry of two words is masked word by word with its space kept: "two words" becomes "###
    // #####".
    EXPECT_EQ(ForbiddenWordList::ReplaceForbiddenWords("no bad two words here", true, false, true, "#"),
              "no ### ### ##### here");
    // An empty string is found inside any text, so an empty entry kept in the list would forbid
    // this one too.
    EXPECT_FALSE(ForbiddenWordList::ExistForbiddenWord("harmless"));
}

TEST_F(ForbiddenWords, AMissingListForbidsNothingAndIsTriedAgain) {
    // The same steps as UseList, but with no file written.
    tw::Resources::SetAssetRoot(mRoot);
    tw::Resources::UnloadAll();
    ForbiddenWordList::Unload();
    LogCapture log;
    EXPECT_FALSE(ForbiddenWordList::ExistForbiddenWord("bad"));
    // Searched for rather than compared with the whole list, as other errors may be logged beside
    // it.
    EXPECT_NE(std::find(log.errors.begin(), log.errors.end(),
                        "[ForbiddenWordList] LoadData(): Could not find file \"Configs/fobbiden_word\"."),
              log.errors.end());
    // Nothing is unloaded after the file appears, so the next call passes only if the failed load
    // was not remembered as an empty list.
    std::ofstream(mRoot / "Configs" / "fobbiden_word.csv") << "bad\n";
    EXPECT_TRUE(ForbiddenWordList::ExistForbiddenWord("bad"));
}
