#pragma once
#include <any>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/ui/Sprite.h"
#include "screens/Popups.h"

namespace tw {
class Image;
class RectTransform;
class Text;
}  // namespace tw
class AnimIcon;

// The settings: music, sound effects and vibration on or off, the language, beat play
// on or off and the audio delay it corrects for (BeatPlaySettings), the maker's privacy
// and terms pages, the store page, the maker's other games (each link
// shown only when its address is set), and the game's version.
class PopupSetting : public PopupInstance<PopupSetting> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupSetting/Popup Setting";
    // The setting holding the maker's web site address (no trailing path).
    static constexpr char kWebsiteSetting[] = "website_url";
    static constexpr char kPrivacyPath[] = "/privacy-policy/";
    static constexpr char kTermsPath[] = "/terms-and-conditions/";

    // Space above the first row (the title) and below the last, and between rows.
    static constexpr float kTopBand = 250;
    static constexpr float kBottomBand = 50;
    static constexpr float kRowGap = 30;

    tw::Ref<tw::Image> btnBgm;
    tw::Ref<tw::Image> btnSfx;
    tw::Ref<tw::Image> btnVibrate;
    tw::Ref<tw::Text> txtLanguage;
    tw::Ref<tw::Image> btnBeatPlay;
    tw::Ref<tw::Text> txtLatency;
    // The delay's arrows; each is shown only while there is room to step its way.
    tw::Ref<tw::GameObject> btnLatencyDown, btnLatencyUp;
    // The link buttons.
    tw::Ref<tw::RectTransform> btnRating, btnMoregame, btnPrivacy, btnTerms;
    // The dialog's rows, top to bottom, stacked without the hidden ones; the title and
    // the close button keep their place at the top.
    std::vector<tw::Ref<tw::RectTransform>> rows;
    tw::Ref<tw::RectTransform> titleBar, btnClose;
    const tw::Sprite* sprOn = nullptr;
    const tw::Sprite* sprOff = nullptr;
    tw::Ref<AnimIcon> iconEffect;
    tw::Ref<tw::Text> txtVer;

    static void Show();
    // The audio delay as shown: "120 ms".
    static std::string LatencyLabel(int ms);
    // "v" followed by the game's version.
    static std::string VersionLabel();
    // The maker's page at `path`, or empty when no site address is set.
    static std::string WebPage(const std::string& path);

    void Appear() override;

    void OnBGM();
    void OnSFX();
    void OnVibrate();
    void OnLanguageNext();
    void OnLanguagePrevious();
    void OnBeatPlay();
    void OnLatencyDown();
    void OnLatencyUp();
    void OnPrivacyPolicy();
    void OnTermsAndConditions();
    void OnRating();
    void OnMoregame();
    void OnClose();

private:
    void Refresh();
    void ShowLinks();
    void Layout();
    void StepLanguage(int step);
    void StepLatency(int steps);
    static void OpenPage(const std::string& path);
};
