/*
 * Shows the saved settings and changes them on a tap. Appear decides which link buttons are
 * visible, stacks the active rows, fills in the values and then animates the panel. The handlers
 * for settings ask TakeTap, write the new value to its store and call Refresh, which reads the
 * stores again, so the dialog keeps no copy of a value. The link handlers open a page or a store
 * instead.
 */
#include "screens/PopupSetting.h"

#include "foundation/DeviceActions.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/SoundManager.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/BeatPlaySettings.h"
#include "play/Sounds.h"
#include "playerdata/DataGameSave.h"
#include "screens/AnimIcon.h"
#include "screens/LanguageChoice.h"

namespace {
// CheckInit has to come before Record, whose result is dereferenced without a test.
DataGameModel& Save() {
    DataGameSave::CheckInit();
    return *DataGameSave::Record();
}
// 1 becomes 0; anything else (0, or a value this dialog never writes) becomes 1.
std::int32_t Toggled(std::int32_t value) { return value == 1 ? 0 : 1; }
}  // namespace

void PopupSetting::Show() {
    if (PopupSetting* popup = CheckInstance()) popup->Appear();
}

std::string PopupSetting::LatencyLabel(int ms) { return std::to_string(ms) + " ms"; }

std::string PopupSetting::VersionLabel() { return std::string("v") + TW_APP_VERSION; }

// Trailing slashes are dropped because the paths begin with one: a site ending in "//" joined with
// "/privacy-policy/" keeps a single slash between them. A site of slashes alone becomes empty and
// counts as not set.
std::string PopupSetting::WebPage(const std::string& path) {
    std::string site = tw::ServiceSettings::Get(kWebsiteSetting);
    while (!site.empty() && site.back() == '/') site.pop_back();
    return site.empty() ? std::string() : site + path;
}

void PopupSetting::Appear() {
    Popups::Appear();
    ShowLinks();
    Refresh();
    AnimateAppear();
    if (iconEffect) iconEffect->CreateAnim();
}

void PopupSetting::Refresh() {
    if (btnBgm) btnBgm->SetSprite(Save().musicVolume <= 0 ? sprOff : sprOn);
    if (btnSfx) btnSfx->SetSprite(Save().soundVolume <= 0 ? sprOff : sprOn);
    if (btnVibrate) btnVibrate->SetSprite(Save().isEnableVibrate ? sprOn : sprOff);
    if (txtLanguage)
        txtLanguage->SetText(LanguageChoice::OwnName(Toolkit::LocalizationManager::Instance()->Language()));
    if (btnBeatPlay) btnBeatPlay->SetSprite(BeatPlaySettings::On() ? sprOn : sprOff);
    // Read once, so the label and both arrows agree; at the lowest delay the down arrow is hidden,
    // at the highest the up arrow.
    const int latency = BeatPlaySettings::LatencyMs();
    if (txtLatency) txtLatency->SetText(LatencyLabel(latency));
    if (btnLatencyDown) btnLatencyDown->SetActive(latency > BeatPlaySettings::kMinLatencyMs);
    if (btnLatencyUp) btnLatencyUp->SetActive(latency < BeatPlaySettings::kMaxLatencyMs);
    if (txtVer) txtVer->SetText(VersionLabel());
}

// A link whose address is not set would do nothing: its button is not shown.
void PopupSetting::ShowLinks() {
    const std::pair<tw::RectTransform*, bool> links[] = {
        {btnRating.Get(), !DeviceActions::Setting(DeviceActions::kStoreUrl).empty()},
        {btnMoregame.Get(), !DeviceActions::Setting(DeviceActions::kDeveloperUrl).empty()},
        {btnPrivacy.Get(), !WebPage(kPrivacyPath).empty()},
        {btnTerms.Get(), !WebPage(kTermsPath).empty()}};
    for (const auto& [button, shown] : links)
        if (button) button->gameObject()->SetActive(shown);
    // Must follow the loop above, because Layout counts the rows that are active by then.
    Layout();
}

// Fits the panel to its active rows and stacks them from the top, with y measured from the panel's
// middle. Three rows of height 100 give 250 + 50 - 30 + 3 * 130 = 660; the first centre is at 330
// - 250 - 50 = 30, the next two at -100 and -230, which leaves 50 below the last.
void PopupSetting::Layout() {
    auto* panelRect = panel ? static_cast<tw::RectTransform*>(panel->transform()) : nullptr;
    if (!panelRect) return;
    // One gap is taken off in advance, since each row adds its own and n rows have n - 1 gaps
    // between them.
    float height = kTopBand + kBottomBand - kRowGap;
    for (const auto& row : rows)
        if (row && row->gameObject()->activeSelf()) height += row->sizeDelta().y + kRowGap;
    // The title and the close button move by half the growth, as the top edge does: from 600 to
    // 660 they rise by 30. A repeat with the same rows gives 0, so they do not drift.
    const float shift = (height - panelRect->sizeDelta().y) / 2;
    panelRect->SetSizeDelta({panelRect->sizeDelta().x, height});
    for (tw::RectTransform* top : {titleBar.Get(), btnClose.Get()})
        if (top) top->SetAnchoredPosition(top->anchoredPosition() + tw::Vector2{0, shift});
    float y = height / 2 - kTopBand;
    for (const auto& row : rows) {
        if (!row || !row->gameObject()->activeSelf()) continue;
        row->SetAnchoredPosition({row->anchoredPosition().x, y - row->sizeDelta().y / 2});
        y -= row->sizeDelta().y + kRowGap;
    }
}

void PopupSetting::OnBGM() {
    if (!TakeTap()) return;
    DataGameModel& save = Save();
    save.musicVolume = Toggled(save.musicVolume);
    tw::SoundManager::SetMusicVolume(static_cast<float>(save.musicVolume));
    Refresh();
}

void PopupSetting::OnSFX() {
    if (!TakeTap(false)) return;
    DataGameModel& save = Save();
    save.soundVolume = Toggled(save.soundVolume);
    tw::SoundManager::SetSoundVolume(static_cast<float>(save.soundVolume));
    // Played after the new volume is set, so the click follows the choice just made;
    // TakeTap(false) above left it out.
    Sounds::PlayButtonClick();
    Refresh();
}

void PopupSetting::OnVibrate() {
    if (!TakeTap(false)) return;
    DataGameModel& save = Save();
    save.isEnableVibrate = !save.isEnableVibrate;
    Refresh();
}

void PopupSetting::OnLanguageNext() { StepLanguage(1); }

void PopupSetting::OnLanguagePrevious() { StepLanguage(-1); }

void PopupSetting::StepLanguage(int step) {
    if (!TakeTap()) return;
    LanguageChoice::Choose(LanguageChoice::Stepped(step));
    Refresh();
}

void PopupSetting::OnBeatPlay() {
    if (!TakeTap()) return;
    BeatPlaySettings::SetOn(!BeatPlaySettings::On());
    Refresh();
}

void PopupSetting::OnLatencyDown() { StepLatency(-1); }

void PopupSetting::OnLatencyUp() { StepLatency(1); }

void PopupSetting::StepLatency(int steps) {
    if (!TakeTap()) return;
    BeatPlaySettings::StepLatency(steps);
    Refresh();
}

void PopupSetting::OnPrivacyPolicy() {
    if (!TakeTap()) return;
    OpenPage(kPrivacyPath);
}

void PopupSetting::OnTermsAndConditions() {
    if (!TakeTap()) return;
    OpenPage(kTermsPath);
}

void PopupSetting::OnRating() {
    if (!TakeTap()) return;
    DeviceActions::OpenAppstore();
}

void PopupSetting::OnMoregame() {
    if (!TakeTap()) return;
    DeviceActions::OpenDeveloperApp();
}

void PopupSetting::OnClose() { CloseByButton(); }

void PopupSetting::OpenPage(const std::string& path) {
    const std::string page = WebPage(path);
    if (page.empty()) {
        tw::Log::Info(std::string("[PopupSetting] OpenPage(): no \"") + kWebsiteSetting + "\" set");
        return;
    }
    tw::Device::OpenURL(page);
}
