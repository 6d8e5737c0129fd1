#pragma once
#include <any>
#include <string>

#include "platform/Object.h"
#include "platform/ui/Sprite.h"
#include "screens/Popups.h"

namespace tw {
class Image;
class Text;
}  // namespace tw
class AnimIcon;

// The settings: music, sound effects and vibration on or off, the maker's privacy and
// terms pages, the store page, the maker's other games, and the game's version.
class PopupSetting : public PopupInstance<PopupSetting> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupSetting/Popup Setting";
    // The setting holding the maker's web site address (no trailing path).
    static constexpr char kWebsiteSetting[] = "website_url";
    static constexpr char kPrivacyPath[] = "/privacy-policy/";
    static constexpr char kTermsPath[] = "/terms-and-conditions/";

    tw::Ref<tw::Image> BtnBGM;
    tw::Ref<tw::Image> BtnSFX;
    const tw::Sprite* SprOn = nullptr;
    const tw::Sprite* SprOff = nullptr;
    tw::Ref<AnimIcon> IconEffect;
    tw::Ref<tw::Text> TxtVer;

    static void Show();
    // "v" followed by the game's version.
    static std::string VersionLabel();
    // The maker's page at `path`, or empty when no site address is set.
    static std::string WebPage(const std::string& path);

    void Appear() override;

    void OnBGM();
    void OnSFX();
    void OnVibrate();
    void OnPrivacyPolicy();
    void OnTermsAndConditions();
    void OnRating();
    void OnMoregame();
    void OnClose();

private:
    void _Refresh();
    static void _OpenPage(const std::string& path);
};
