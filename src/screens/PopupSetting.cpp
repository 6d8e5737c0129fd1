/*
 * Shows the sound settings and the version, and carries out each button of the settings dialog.
 * The switches change the saved data directly; the two volumes are also passed to the sound
 * manager, and _Refresh then redraws from the saved values. The page buttons build their address
 * through WebPage, which depends on a configured site.
 */
#include "screens/PopupSetting.h"

#include "foundation/OSHelper.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/audio/SoundManager.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/Sounds.h"
#include "playerdata/DataGameSave.h"
#include "screens/AnimIcon.h"

namespace {
// CheckInit has to come before the dereference. The result is a reference to the shared save, so
// writes through it change the save itself.
DataGameModel& Save() {
    DataGameSave::CheckInit();
    return *DataGameSave::data;
}
// 1 becomes 0; anything else (0, or a value this dialog never writes) becomes 1.
std::int32_t Toggled(std::int32_t value) { return value == 1 ? 0 : 1; }
}  // namespace

void PopupSetting::Show() {
    if (PopupSetting* popup = CheckInstance()) popup->Appear();
}

std::string PopupSetting::VersionLabel() { return std::string("v") + TW_APP_VERSION; }

std::string PopupSetting::WebPage(const std::string& path) {
    // Trailing slashes go because the page paths start with one: a site ending in "//" still gives
    // a single slash before "privacy-policy/". A setting of slashes alone counts as no site.
    std::string site = tw::ServiceSettings::Get(kWebsiteSetting);
    while (!site.empty() && site.back() == '/') site.pop_back();
    return site.empty() ? std::string() : site + path;
}

void PopupSetting::Appear() {
    Popups::Appear();
    _Refresh();
    _AnimateAppear();
    if (IconEffect) IconEffect->CreateAnim();
}

void PopupSetting::_Refresh() {
    // Zero or below shows as off, and any positive volume as on.
    if (BtnBGM) BtnBGM->SetSprite(Save().musicVolume <= 0 ? SprOff : SprOn);
    if (BtnSFX) BtnSFX->SetSprite(Save().soundVolume <= 0 ? SprOff : SprOn);
    if (TxtVer) TxtVer->SetText(VersionLabel());
}

void PopupSetting::OnBGM() {
    if (!_TakeTap()) return;
    DataGameModel& save = Save();
    save.musicVolume = Toggled(save.musicVolume);
    tw::SoundManager::SetMusicVolume(static_cast<float>(save.musicVolume));
    _Refresh();
}

void PopupSetting::OnSFX() {
    // The usual click is held back and played after the new volume is set, so switching effects on
    // is confirmed by a sound at that volume.
    if (!_TakeTap(false)) return;
    DataGameModel& save = Save();
    save.soundVolume = Toggled(save.soundVolume);
    tw::SoundManager::SetSoundVolume(static_cast<float>(save.soundVolume));
    Sounds::PlayButtonClick();
    _Refresh();
}

void PopupSetting::OnVibrate() {
    if (!_TakeTap(false)) return;
    DataGameModel& save = Save();
    save.IsEnableVibrate = !save.IsEnableVibrate;
    _Refresh();
}

void PopupSetting::OnPrivacyPolicy() {
    if (!_TakeTap()) return;
    _OpenPage(kPrivacyPath);
}

void PopupSetting::OnTermsAndConditions() {
    if (!_TakeTap()) return;
    _OpenPage(kTermsPath);
}

void PopupSetting::OnRating() {
    if (!_TakeTap()) return;
    OSHelper::OpenAppstore();
}

void PopupSetting::OnMoregame() {
    if (!_TakeTap()) return;
    OSHelper::OpenDeveloperApp();
}

void PopupSetting::OnClose() { _CloseByButton(); }

void PopupSetting::_OpenPage(const std::string& path) {
    const std::string page = WebPage(path);
    // Without a site there is nothing to open, so the tap only leaves a log entry.
    if (page.empty()) {
        tw::Log::Info(std::string("[PopupSetting] OpenPage(): no \"") + kWebsiteSetting + "\" set");
        return;
    }
    tw::Device::OpenURL(page);
}
