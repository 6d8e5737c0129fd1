// Every fixed label of the game's dialogs is translated in each shipped language,
// and each translation fits its label: no word wider than the label, no more lines
// than its height holds.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authored/OfferPopupTemplates.h"
#include "authored/PlayPopupTemplates.h"
#include "authored/ResultPopupTemplates.h"
#include "config/MyLocalization.h"
#include "config/MyLocalizationManager.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "screens/PopupDownload.h"
#include "screens/PopupMidGame.h"
#include "screens/PopupPause.h"
#include "screens/PopupRating.h"
#include "screens/PopupResultMusic.h"
#include "screens/PopupResultNormal.h"
#include "screens/PopupRevise.h"
#include "screens/PopupSetting.h"
#include "screens/Popups.h"
#include "support/GameUiFixture.h"
#include "support/LogCapture.h"

using MyClasses::MyLocalization;
using MyClasses::MyLocalizationManager;
using ELanguage = MyLocalizationManager::ELanguage;

namespace {
constexpr ELanguage kShipped[] = {ELanguage::English, ELanguage::Vietnamese, ELanguage::French, ELanguage::German,
                                  ELanguage::Spanish};
constexpr float kSlack = 0.5f;

struct Label {
    std::string dialog;
    std::string key;
    const tw::Text* text;
};

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

tw::TextSettings SettingsOf(const tw::Text& text) {
    tw::TextSettings settings;
    settings.fontSize = text.fontSize();
    settings.bold = text.bold();
    settings.richText = text.richText();
    settings.wrap = text.wrap();
    settings.lineSpacing = text.lineSpacing();
    return settings;
}

class LocalizedLabels : public GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        tw::SpriteLibrary::RegisterLoader();
        PlayPopupTemplates::Register();
        ResultPopupTemplates::Register();
        OfferPopupTemplates::Register();
    }

    // The localized labels of each dialog, built from its template (hidden faces too).
    std::vector<Label> DialogLabels() {
        std::vector<Label> labels;
        tw::GameObject* canvas = Popups::CanvasPopup2();
        for (const char* path : {PopupPause::TemplatePath, PopupRevise::TemplatePath, PopupResultNormal::TemplatePath,
                                 PopupResultMusic::TemplatePath, PopupMidGame::TemplatePath, PopupRating::TemplatePath,
                                 PopupSetting::TemplatePath, PopupDownload::TemplatePath}) {
            tw::GameObject* dialog = tw::Instantiate(tw::Resources::Load<tw::Prefab>(path), canvas->transform());
            EXPECT_NE(dialog, nullptr) << path;
            if (!dialog) continue;
            for (MyLocalization* localization : dialog->GetComponentsInChildren<MyLocalization>(true)) {
                const tw::Text* text = localization->gameObject()->GetComponent<tw::Text>();
                const std::string key = localization->Key().empty() ? text->text() : localization->Key();
                labels.push_back({dialog->name, key, text});
            }
        }
        return labels;
    }
};
}  // namespace

TEST_F(LocalizedLabels, EveryDialogLabelIsTranslatedAndFitsInEachLanguage) {
    const std::vector<Label> labels = DialogLabels();
    // Titles, buttons and the rating and settings texts.
    EXPECT_GE(labels.size(), 25u);
    MyLocalizationManager* manager = MyLocalizationManager::Instance();
    LogCapture log;
    for (ELanguage language : kShipped) {
        manager->LoadLanguage(language);
        const std::string name(MyLocalizationManager::LanguageName(language));
        for (const Label& label : labels) {
            const std::string shown = manager->LoadKey(label.key);
            const tw::Rect box = label.text->rectTransform()->rect();
            const tw::TextSettings settings = SettingsOf(*label.text);
            for (const std::string& word : Words(shown))
                EXPECT_LE(tw::TextLayout::Measure(word, settings, INFINITY).x, box.width + kSlack)
                    << name << ", " << label.dialog << ": \"" << word << "\" of \"" << shown << "\"";
            const float width = settings.wrap ? box.width : INFINITY;
            EXPECT_LE(tw::TextLayout::Measure(shown, settings, width).y, box.height + kSlack)
                << name << ", " << label.dialog << ": \"" << shown << "\"";
        }
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}
