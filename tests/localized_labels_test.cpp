// Every fixed label of the game's screens and dialogs is translated in each shipped
// language, and each translation fits its label: no word wider than the label, no
// more lines than its height holds. The captions the game composes around a fixed
// word (the shop's action, the gift's amount, the toasts) are held to the same fit.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authored/HomePopupTemplates.h"
#include "authored/LevelCompleteLayout.h"
#include "authored/SongCellTemplate.h"
#include "config/LocalizationManager.h"
#include "config/TextLocalizer.h"
#include "home_scene_fixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "play/LevelCompleteMoment.h"
#include "screens/CassetteController.h"
#include "screens/PopupAwards.h"
#include "screens/PopupDownload.h"
#include "screens/PopupFreeGift.h"
#include "screens/PopupMidGame.h"
#include "screens/PopupPause.h"
#include "screens/PopupRanks.h"
#include "screens/PopupRating.h"
#include "screens/PopupResultMusic.h"
#include "screens/PopupResultNormal.h"
#include "screens/PopupRevive.h"
#include "screens/PopupSetting.h"
#include "screens/PopupShop.h"
#include "screens/PopupUnlockSong.h"
#include "screens/PopupWatchAd.h"
#include "screens/Popups.h"
#include "screens/ResultPopups.h"
#include "screens/StoreNotice.h"
#include "screens/Toast.h"
#include "services/AdManager.h"
#include "support/LogCapture.h"

using Toolkit::LocalizationManager;
using Toolkit::TextLocalizer;
using ELanguage = LocalizationManager::ELanguage;

namespace {
// The languages that each collected label is measured in; adding one here extends both tests
// below.
constexpr ELanguage kShipped[] = {ELanguage::English, ELanguage::Vietnamese, ELanguage::French, ELanguage::German,
                                  ELanguage::Spanish};
// Absorbs small rounding differences between a measured text and its label's box, in width and in
// height.
constexpr float kSlack = 0.5f;

// A label and what it shows in the current language.
struct Label {
    std::string where;
    // A function and not a string, because labels are collected once and then shown in one
    // language after another: it is called again after each change of language.
    std::function<std::string()> shown;
    // Not owned: the object holding this text must stay alive until the labels have been measured.
    const tw::Text* text;
};

std::string Translated(const std::string& key) { return LocalizationManager::Instance()->LoadKey(key); }

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The added space closes the last word: "Unlock ball" gives "Unlock" and "ball". Going byte by
    // byte is fine for UTF-8, where a space or newline byte never occurs inside a longer
    // character.
    for (char c : text + " ") {
        if (c == ' ' || c == '\n') {
            // Several separators in a row would otherwise yield empty words.
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// Measuring has to use the label's own style, since bold type, markup, wrapping and line spacing
// all change the size of the text.
tw::TextSettings SettingsOf(const tw::Text& text) {
    tw::TextSettings settings;
    // A best-fit label fits when its text does at its smallest size.
    settings.fontSize = text.bestFit() ? text.bestFitMin() : text.fontSize();
    settings.bold = text.bold();
    settings.richText = text.richText();
    settings.wrap = text.wrap();
    settings.lineSpacing = text.lineSpacing();
    return settings;
}

// The localized labels under `root`, hidden ones too.
void Collect(tw::GameObject* root, std::vector<Label>& labels) {
    for (TextLocalizer* localization : root->GetComponentsInChildren<TextLocalizer>(true)) {
        const tw::Text* text = localization->gameObject()->GetComponent<tw::Text>();
        // A localizer without a key of its own uses the label's text as the key. It is copied into
        // the function now, so that a later change of the label's text cannot alter what is looked
        // up.
        const std::string key = localization->Key().empty() ? text->text() : localization->Key();
        labels.push_back(
            {root->name + "/" + localization->gameObject()->name, [key] { return Translated(key); }, text});
    }
}

// The home screen, with every dialog and row template instantiated over it.
class LocalizedLabels : public HomeSceneFixture {
protected:
    void SetUp() override {
        // The fixture has to be set up before the home screen can be entered, and the home screen
        // supplies the canvas that the tests search.
        HomeSceneFixture::SetUp();
        EnterHome();
    }
    // Each label under `root` at `path`, showing each of `texts` in turn.
    void Composed(tw::GameObject* root, const char* path, std::vector<std::function<std::string()>> texts,
                  std::vector<Label>& labels) {
        // A missing root or path ends in one failed expectation that names the path, and the
        // remaining labels are still collected and measured.
        const tw::Transform* found = root ? root->transform()->Find(path) : nullptr;
        const tw::Text* text = found ? found->gameObject()->GetComponent<tw::Text>() : nullptr;
        EXPECT_NE(text, nullptr) << path;
        if (!text) return;
        // One entry per text, all pointing at the same label, so each possible caption is measured
        // in the same box.
        for (auto& shown : texts) labels.push_back({root->name + "/" + path, std::move(shown), text});
    }

    static void ExpectEachFitsInEachLanguage(const std::vector<Label>& labels) {
        LocalizationManager* manager = LocalizationManager::Instance();
        // A key without a translation comes back as itself and might well fit, so the sizes alone
        // would not reveal it. The warning caught here does.
        LogCapture log;
        for (ELanguage language : kShipped) {
            // Has to come before `shown` is called, since that looks its text up in the language
            // loaded last.
            manager->LoadLanguage(language);
            const std::string name(LocalizationManager::LanguageName(language));
            for (const Label& label : labels) {
                const std::string shown = label.shown();
                const tw::Rect box = label.text->rectTransform()->rect();
                const tw::TextSettings settings = SettingsOf(*label.text);
                // Each word is measured on its own with no width limit, because wrapping can break
                // lines between words but cannot make a single long word narrower.
                for (const std::string& word : Words(shown))
                    EXPECT_LE(tw::TextLayout::Measure(word, settings, INFINITY).x, box.width + kSlack)
                        << name << ", " << label.where << ": \"" << word << "\" of \"" << shown << "\"";
                // A wrapping label is laid out at its own width, so a longer translation takes
                // more lines and grows in height. One that does not wrap breaks only at its own
                // newlines.
                const float width = settings.wrap ? box.width : INFINITY;
                EXPECT_LE(tw::TextLayout::Measure(shown, settings, width).y, box.height + kSlack)
                    << name << ", " << label.where << ": \"" << shown << "\"";
            }
        }
        // The message after the check is evaluated only when the check fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
};
}  // namespace

TEST_F(LocalizedLabels, EveryScreenAndDialogLabelIsTranslatedAndFitsInEachLanguage) {
    std::vector<Label> labels;
    // The home screen is already in the scene, so its labels are collected in place; the dialogs
    // and rows below have to be instantiated first.
    Collect(tw::GameObject::Find("Canvas Page"), labels);
    for (const char* path : {PopupPause::TemplatePath, PopupRevive::TemplatePath, PopupResultNormal::TemplatePath,
                             PopupResultMusic::TemplatePath, PopupMidGame::TemplatePath, PopupRating::TemplatePath,
                             PopupSetting::TemplatePath, PopupDownload::TemplatePath, PopupWatchAd::TemplatePath,
                             PopupUnlockSong::TemplatePath, PopupFreeGift::TemplatePath, PopupShop::TemplatePath,
                             PopupAwards::TemplatePath, PopupRanks::TemplatePath, HomePopupTemplates::kGiftRowPath,
                             SongCellTemplate::kListRowPath})
        if (tw::GameObject* object = Instantiate(path)) Collect(object, labels);
    // The home screen's captions, titles, buttons and the rating and settings texts.
    EXPECT_GE(labels.size(), 45u);
    ExpectEachFitsInEachLanguage(labels);
}

TEST_F(LocalizedLabels, ComposedCaptionsFitInEachLanguage) {
    std::vector<Label> labels;
    tw::GameObject* shop = Instantiate(PopupShop::TemplatePath);
    // The button has two possible captions: a plain translated word, and one put together by the
    // shop's own function. Calling that function keeps the test in step with what the game shows.
    Composed(shop, "Panel/OnBuy/Label", {[] { return Translated("PLAY"); }, &PopupShop::VideoText}, labels);
    Composed(shop, "Panel/ContentBuy",
             {[] { return Translated("Watch a video to unlock this ball"); }, [] { return Translated("Unlock ball"); },
              [] { return Translated(PopupShop::kEquipped); }},
             labels);
    tw::GameObject* gift = Instantiate(PopupFreeGift::TemplatePath);
    // Large sample numbers stand for the widest captions: if 999 fits, smaller amounts with fewer
    // digits need no more digits' worth of room.
    Composed(gift, "Panel/OnClaimGem/TxtGemFree", {[] { return PopupFreeGift::GemsText(999); }}, labels);
    Composed(gift, "Panel/OnClaimGem/TxtTime", {[] { return Translated("Free"); }}, labels);
    // This panel is built in code under the popup canvas rather than instantiated from a template
    // path. Its fixed labels are collected first, then the level and gem captions are added by
    // path.
    tw::GameObject* moment = LevelCompleteLayout::Build(Popups::CanvasPopup2()->transform())->gameObject();
    Collect(moment, labels);
    Composed(moment, "Title/Text Level", {[] { return LevelCompleteMoment::LevelText(999); }}, labels);
    Composed(moment, "Gems/Text Gems", {[] { return std::string("+99999"); }}, labels);
    tw::GameObject* ranks = Instantiate(PopupRanks::TemplatePath);
    Composed(ranks, "Panel/Records/Song/TxtBest", {[] { return PopupRanks::SongBestText(999999); }}, labels);
    Composed(ranks, "Panel/TxtNote",
             {[] { return Translated(PopupRanks::kReading); }, [] { return Translated(PopupRanks::kOffline); }},
             labels);
    // Two entries for the same line of the board: the id "me" is passed as the player's own, so
    // one name is composed for another player and one for the player.
    const tw::LeaderboardPage::Entry other{"9f3e2d1c0b7a", 999999, 99999}, you{"me", 1, 1};
    Composed(
        ranks, "Panel/Board/Line/TxtName",
        {[other] { return PopupRanks::EntryName(other, "me"); }, [you] { return PopupRanks::EntryName(you, "me"); }},
        labels);
    Composed(ranks, "Panel/Board/Line/TxtRank", {[] { return std::string("#99999"); }}, labels);
    Composed(ranks, "Panel/Board/Line/TxtValue", {[] { return std::string("999999"); }}, labels);
    tw::GameObject* toast = Instantiate(Toast::TemplatePath);
    std::vector<std::function<std::string()>> toasts;
    // All the messages share one toast label, so each becomes a text of it. The message pointer is
    // captured by value, because the loop variable is gone by the time the functions are called.
    for (const char* message :
         {Toast::NotEnoughGems, StoreNotice::kCannotSave, StoreNotice::kStoreReset, AdManager::kNoVideos,
          AdManager::kMissingInternet, CassetteController::kNoSongSelected, ResultPopups::kScreenshotSaved})
        toasts.emplace_back([message] { return Translated(message); });
    Composed(toast, "Render/TxtContent", std::move(toasts), labels);
    // One pass at the end, when all captions are collected, measures them in each language while
    // the instantiated objects are still in the scene.
    ExpectEachFitsInEachLanguage(labels);
}
