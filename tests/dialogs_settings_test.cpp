#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "authored/OfferPopupTemplates.h"
#include "config/LocalizationManager.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/audio/SoundManager.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "play/GameStatics.h"
#include "playerdata/DataGameSave.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"
#include "screens/LanguageChoice.h"
#include "screens/PopupDownload.h"
#include "screens/PopupRating.h"
#include "screens/PopupSetting.h"
#include "screens/Popups.h"
#include "support/BrowserStandIn.h"
#include "support/GameUiFixture.h"

namespace {
class SmallDialogs : public GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        OfferPopupTemplates::Register();
        DataGameSave::CheckInit();
    }

    void Settle() { StepSeconds(1.0f); }
    // A finger's tap on the object at `path` under the dialog.
    void Press(const Popups& popup, const std::string& path) {
        tw::Transform* found = popup.transform()->Find(path);
        ASSERT_NE(found, nullptr) << path;
        Tap(static_cast<tw::RectTransform*>(found)->WorldBounds().center());
    }
    static bool IsOpen(const Popups* popup) {
        for (const auto& open : Popups::Stacks())
            if (open.Get() == popup) return true;
        return false;
    }
    static int Percent() {
        const std::string text = PopupDownload::Instance()->txtPercent->text();
        EXPECT_EQ(text.back(), '%');
        return std::stoi(text);
    }
    PopupSetting& Settings() {
        PopupSetting::Show();
        Settle();
        return *PopupSetting::Instance();
    }
};

// The settings dialog with the desktop's link handler replaced.
class SettingsLinks : public SmallDialogs {
protected:
    void SetUp() override {
        SmallDialogs::SetUp();
        mBrowser.emplace(DataDir());
    }
    void TearDown() override {
        mBrowser.reset();
        SmallDialogs::TearDown();
    }
    std::string WaitForOpened(const std::string& expected) const { return mBrowser->Opened(expected); }

private:
    std::optional<BrowserStandIn> mBrowser;
};
}  // namespace

// The music and sound switches: each tap flips the saved value between 1 and 0, sets
// the sound manager's volume and the switch's picture; a stored value this dialog
// never writes (2) reads as on and the first tap turns it off to 0, then on to 1.
TEST_F(SmallDialogs, MusicAndSoundSwitchesFollowTheSavedValue) {
    struct Case {
        const char* handler;
        std::int32_t DataGameModel::*field;
        float (*volume)();
    };
    for (const Case c : {Case{"OnBGM", &DataGameModel::musicVolume, &tw::SoundManager::MusicVolume},
                         Case{"OnSFX", &DataGameModel::soundVolume, &tw::SoundManager::SoundVolume}}) {
        SCOPED_TRACE(c.handler);
        for (const std::int32_t stored : {1, 2}) {
            SCOPED_TRACE(stored);
            (*DataGameSave::Record()).*c.field = stored;
            PopupSetting& popup = Settings();
            tw::Image* image = std::string(c.handler) == "OnBGM" ? popup.btnBgm.Get() : popup.btnSfx.Get();
            EXPECT_EQ(image->sprite(), popup.sprOn);
            Press(popup, std::string("Panel/Switches/") + c.handler);
            EXPECT_EQ((*DataGameSave::Record()).*c.field, stored == 1 ? 0 : 1);
            if (stored == 1) {
                EXPECT_EQ(image->sprite(), popup.sprOff);
                EXPECT_EQ(c.volume(), 0.0f);
                Press(popup, std::string("Panel/Switches/") + c.handler);
                EXPECT_EQ((*DataGameSave::Record()).*c.field, 1);
            }
            EXPECT_EQ(image->sprite(), popup.sprOn);
            EXPECT_EQ(c.volume(), 1.0f);
            Press(popup, "Panel/OnClose");
            Settle();
        }
    }
}

// Vibration is only remembered, and its switch shows it; the version label names the build.
TEST_F(SmallDialogs, VibrationIsRememberedAndShownAndTheVersionIsShown) {
    DataGameSave::Record()->isEnableVibrate = false;
    PopupSetting& popup = Settings();
    EXPECT_EQ(popup.btnVibrate->sprite(), popup.sprOff);
    Press(popup, "Panel/Switches/OnVibrate");
    EXPECT_TRUE(DataGameSave::Record()->isEnableVibrate);
    EXPECT_EQ(popup.btnVibrate->sprite(), popup.sprOn);
    Press(popup, "Panel/Switches/OnVibrate");
    EXPECT_FALSE(DataGameSave::Record()->isEnableVibrate);
    EXPECT_EQ(popup.btnVibrate->sprite(), popup.sprOff);
    const std::string version = popup.txtVer->text();
    ASSERT_GE(version.size(), 2u);
    EXPECT_EQ(version[0], 'v');
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version[1]))) << version;
}

// Beat play's switch flips the stored preference; the audio delay steps by 10 ms on the
// step grid, within its range, and an arrow with no room left to step is not shown.
TEST_F(SmallDialogs, BeatPlayAndTheAudioDelayAreSetAndShown) {
    PopupSetting& popup = Settings();
    EXPECT_EQ(popup.btnBeatPlay->sprite(), popup.sprOn);  // on until turned off
    Press(popup, "Panel/BeatPlay/OnBeatPlay");
    EXPECT_FALSE(DataHelper::GetBool(PrefKeys::BeatPlay, true));
    EXPECT_EQ(popup.btnBeatPlay->sprite(), popup.sprOff);
    Press(popup, "Panel/BeatPlay/OnBeatPlay");
    EXPECT_TRUE(DataHelper::GetBool(PrefKeys::BeatPlay, false));

    DataHelper::SetInt(PrefKeys::AudioLatencyMs, 23);  // off the grid, as a device's delay may be
    Press(popup, "Panel/OnClose");
    Settle();
    PopupSetting& again = Settings();
    EXPECT_EQ(again.txtLatency->text(), "23 ms");
    Press(again, "Panel/AudioDelay/OnLatencyUp");
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::AudioLatencyMs, -1), 30);
    EXPECT_EQ(again.txtLatency->text(), "30 ms");
    for (int i = 0; i < 3; ++i) Press(again, "Panel/AudioDelay/OnLatencyDown");
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::AudioLatencyMs, -1), 0);
    EXPECT_FALSE(again.btnLatencyDown->activeSelf());
    EXPECT_TRUE(again.btnLatencyUp->activeSelf());
    DataHelper::SetInt(PrefKeys::AudioLatencyMs, 390);
    Press(again, "Panel/OnClose");
    Settle();
    PopupSetting& high = Settings();
    Press(high, "Panel/AudioDelay/OnLatencyUp");
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::AudioLatencyMs, -1), 400);
    EXPECT_EQ(high.txtLatency->text(), "400 ms");
    EXPECT_FALSE(high.btnLatencyUp->activeSelf());
    EXPECT_TRUE(high.btnLatencyDown->activeSelf());
}

// The star of "Rate us" draws the eye; the button itself stays level, clear of the
// buttons above and below it.
TEST_F(SmallDialogs, RateUsStaysLevelWhileItsStarMoves) {
    std::ofstream(DataDir() / "settings.json") << R"({"store_url": "https://store.example/tumblewick"})";
    tw::ServiceSettings::Reload();
    PopupSetting& popup = Settings();
    bool starMoved = false;
    for (int frame = 0; frame < 240; ++frame) {
        Step(1);
        EXPECT_EQ(popup.btnRating->localRotation(), tw::Quaternion(1, 0, 0, 0)) << "frame " << frame;
        starMoved = starMoved || popup.btnRating->Find("Icon")->localRotation() != tw::Quaternion(1, 0, 0, 0);
    }
    EXPECT_TRUE(starMoved);
}

// A link button shows only when its address is set, and then opens it through the
// desktop's link handler; the rows close up over the hidden ones.
TEST_F(SettingsLinks, LinksShowOnlyWhenSetAndOpenTheirPage) {
    const struct {
        const char* button;
        const char* opened;
    } links[] = {{"OnRating", "https://store.example/tumblewick"},
                 {"OnMoregame", "https://store.example/maker"},
                 {"OnPrivacyPolicy", "https://maker.example/privacy-policy/"},
                 {"OnTermsAndConditions", "https://maker.example/terms-and-conditions/"}};
    PopupSetting& popup = Settings();
    const float bareHeight = static_cast<tw::RectTransform*>(popup.panel->transform())->sizeDelta().y;
    for (const auto& link : links)
        EXPECT_FALSE(popup.transform()->Find(std::string("Panel/") + link.button)->gameObject()->activeSelf())
            << link.button << " with no address";
    Press(popup, "Panel/OnClose");
    Settle();
    std::ofstream(DataDir() / "settings.json") << R"({"store_url": "https://store.example/tumblewick",
        "developer_url": "https://store.example/maker", "website_url": "https://maker.example/"})";
    tw::ServiceSettings::Reload();
    Settings();
    EXPECT_GT(static_cast<tw::RectTransform*>(popup.panel->transform())->sizeDelta().y, bareHeight + 4 * 120);
    std::string expected;
    for (const auto& link : links) {
        SCOPED_TRACE(link.button);
        Press(popup, std::string("Panel/") + link.button);
        expected += std::string(link.opened) + "\n";
        EXPECT_EQ(WaitForOpened(link.opened), expected);
    }
}

// The language row steps through the languages of the text table: the choice is
// stored as --language stores it, and the open dialog is shown in it at once.
TEST_F(SmallDialogs, ChoosingALanguageKeepsItAndRelabelsTheScreens) {
    using Toolkit::LocalizationManager;
    LocalizationManager::Instance()->LoadLanguage(LocalizationManager::ELanguage::English);
    PopupSetting& popup = Settings();
    EXPECT_EQ(popup.txtLanguage->text(), "English");
    EXPECT_EQ(LanguageChoice::Offered().size(), 5u);
    const std::string offered[] = {"Tiếng Việt", "Français", "Deutsch", "Español", "English"};
    const std::string titles[] = {"CÀI ĐẶT", "PARAMÈTRES", "OPTIONEN", "AJUSTES", "SETTINGS"};
    const tw::Text* title = popup.transform()->Find("Panel/Title")->gameObject()->GetComponent<tw::Text>();
    for (int i = 0; i < 5; ++i) {
        Press(popup, "Panel/Language/OnLanguageNext");
        EXPECT_EQ(popup.txtLanguage->text(), offered[i]);
        EXPECT_EQ(title->text(), titles[i]);
        EXPECT_EQ(DataHelper::GetInt(PrefKeys::ChosenLanguage),
                  static_cast<int>(LocalizationManager::Instance()->Language()));
    }
    Press(popup, "Panel/Language/OnLanguagePrevious");
    EXPECT_EQ(popup.txtLanguage->text(), "Español");
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::ChosenLanguage), static_cast<int>(LocalizationManager::ELanguage::Spanish));
}

// Rating marks the game rated; declining does not; either way the play flow goes on
// once the dialog has closed.
TEST_F(SmallDialogs, RatingRemembersTheAnswerAndContinuesAfterTheClose) {
    for (const char* button : {"OnRating", "OnClose"}) {
        SCOPED_TRACE(button);
        DataGameSave::Record()->isRatted = false;
        int continued = 0;
        PopupRating::Show([&] { ++continued; });
        Settle();
        Press(*PopupRating::Instance(), std::string("Panel/") + button);
        EXPECT_EQ(continued, 0) << "not before the close";
        Settle();
        EXPECT_EQ(continued, 1);
        EXPECT_FALSE(IsOpen(PopupRating::Instance()));
        EXPECT_EQ(DataGameSave::Record()->isRatted, std::string(button) == "OnRating");
    }
}

// The fake progress runs to a random point from 10 to 39 % and never past it before
// the song is there.
TEST_F(SmallDialogs, TheDownloadProgressStaysBelowFortyPercentUntilDone) {
    std::set<int> stops;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        tw::Random::InitState(seed);
        PopupDownload::Show();
        EXPECT_EQ(Percent(), 0);
        int highest = 0;
        for (int frame = 0; frame < 180; ++frame) {
            Step(1);
            EXPECT_GE(Percent(), highest) << "never backwards";
            highest = Percent();
        }
        EXPECT_GE(highest, 10);
        EXPECT_LE(highest, 39);
        stops.insert(highest);
        PopupDownload::Fail();
        Settle();
    }
    EXPECT_GT(stops.size(), 1u) << "the stop is drawn anew each time";
}

// Done runs the progress to 100 % in one second, then empties the dialog stack (the
// dialog under it is not shown again) and closes; its action, if any, runs once after
// the close.
TEST_F(SmallDialogs, DoneReachesOneHundredInASecondThenEmptiesTheStack) {
    for (const bool withAction : {true, false}) {
        SCOPED_TRACE(withAction ? "with an action" : "without");
        int below = 0, after = 0;
        PopupRating::Show([&] { ++below; });
        Settle();
        PopupDownload::Show();
        Settle();
        PopupDownload::Done(withAction ? std::function<void()>([&] { ++after; }) : nullptr);
        constexpr float kDt = 1.0f / 64;  // sums to one second exactly
        Step(63, kDt);
        EXPECT_LT(Percent(), 100);
        Step(1, kDt);
        EXPECT_EQ(PopupDownload::Instance()->txtPercent->text(), "100%");
        Settle();
        EXPECT_TRUE(Popups::Stacks().empty());
        EXPECT_FALSE(GameStatics::Current().isAnimating);
        EXPECT_EQ(after, withAction ? 1 : 0);
        EXPECT_EQ(below, 0) << "the dialog underneath is not closed by its own button";
        PopupRating::Instance()->Disable();
    }
}

// A failed or refused download closes the dialog, whether it is still opening or
// open, and the dialog under it takes taps again.
TEST_F(SmallDialogs, AFailedDownloadClosesTheDialogAndTapsWorkAgain) {
    for (const float openFor : {0.0f, 1.0f}) {
        SCOPED_TRACE(openFor);
        DataGameSave::Record()->musicVolume = 1;
        PopupSetting& settings = Settings();
        PopupDownload::Show();
        StepSeconds(openFor);
        PopupDownload::Fail();
        Settle();
        EXPECT_FALSE(IsOpen(PopupDownload::Instance()));
        EXPECT_FALSE(GameStatics::Current().isAnimating);
        ASSERT_FALSE(Popups::Stacks().empty());
        EXPECT_EQ(Popups::Stacks().back().Get(), &settings);
        Press(settings, "Panel/Switches/OnBGM");
        EXPECT_EQ(DataGameSave::Record()->musicVolume, 0) << "the tap reached the settings";
        Press(settings, "Panel/OnClose");
        Settle();
    }
}
