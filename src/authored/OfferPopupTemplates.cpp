#include "authored/OfferPopupTemplates.h"

#include <string>

#include "authored/LocalizedLabels.h"
#include "authored/PopupTemplate.h"
#include "authored/TemplateKit.h"
#include "platform/GameObject.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "screens/AnimIcon.h"
#include "screens/PopupDownload.h"
#include "screens/PopupMidGame.h"
#include "screens/PopupRating.h"
#include "screens/PopupSetting.h"

using TemplateKit::Attention;
using TemplateKit::Handler;
using TemplateKit::Picture;
using tw::UiBuilder;
using tw::Vector2;

namespace {
constexpr tw::Color kInk = PopupTemplate::kTitleColor;
constexpr tw::Color kGlow{1.0f, 0.85f, 0.3f, 0.35f};
constexpr tw::Color kStarGold{1.0f, 0.8f, 0.2f, 1};
constexpr Vector2 kWideButton{600, 160};
constexpr Vector2 kDeclineButton{420, 110};
constexpr Vector2 kLinkButton{640, 120};
constexpr float kDeclineFont = 46;

tw::Text* Heading(tw::Transform* parent, const char* text, float y, float width) {
    tw::Text* label = LocalizedLabels::Of(UiBuilder::Label(parent, "Title", text, {0, y}, {width, 140}, 72, kInk));
    label->SetBold(true);
    return label;
}

tw::GameObject* Face(tw::RectTransform* panel, const char* name) {
    return UiBuilder::Stretched(name, panel)->gameObject();
}

// ---- mid-game offer -------------------------------------------------------------

constexpr Vector2 kMidGamePanel{900, 1240};
constexpr float kShowcaseY = 170;

void FillMidGame(PopupMidGame& popup, const PopupTemplate::Parts& parts) {
    tw::RectTransform* panel = parts.panel;
    const float titleY = parts.title->rectTransform()->anchoredPosition().y;
    tw::Image* glow = Picture(panel, "Glow", {0, kShowcaseY}, {520, 520}, "Circle", kGlow);
    popup.IconEffect = Attention(glow->gameObject(), TypeAnim::Zoom);

    tw::GameObject* song = Face(panel, "ObjSong");
    popup.ObjSong = song;
    Heading(song->transform(), "NEW SONG", titleY, kMidGamePanel.x - 80);
    popup.Disk = Picture(song->transform(), "Disk", {0, kShowcaseY}, {400, 400}, "Icon Disk")->transform();
    tw::Button* preview = LocalizedLabels::Of(Handler(popup, song->transform(), "OnDownLoad", {0, kShowcaseY},
                                                      {150, 150}, {.sprite = "Icon Play"}, &PopupMidGame::OnDownLoad));
    popup.Icon = preview->GetComponent<tw::Image>();
    popup.Play = tw::SpriteLibrary::Find("Icon Play");
    popup.Pause = tw::SpriteLibrary::Find("Icon Pause");
    popup.SprDown = tw::SpriteLibrary::Find("Icon Download");
    tw::Text* name = UiBuilder::Label(song->transform(), "TxtSongName", "", {0, -110}, {780, 100}, 64, kInk);
    name->SetBold(true);
    name->SetTruncate(true);
    popup.TxtSongName = name;
    tw::Button* play = LocalizedLabels::Of(
        Handler(popup, song->transform(), "OnPlay", {0, -290}, kWideButton,
                {.sprite = "Button Green", .label = "PLAY", .icon = "Icon Ad", .fontSize = 64}, &PopupMidGame::OnPlay));
    popup.AnimSong = Attention(play->gameObject(), TypeAnim::ShakeL);
    LocalizedLabels::Of(Handler(popup, song->transform(), "OnLoseIt", {0, -470}, kDeclineButton,
                                {.sprite = "Button Grey", .label = "No, thanks", .fontSize = kDeclineFont},
                                &PopupMidGame::OnLoseIt));

    tw::GameObject* ball = Face(panel, "ObjBall");
    popup.ObjBall = ball;
    Heading(ball->transform(), "NEW BALL", titleY, kMidGamePanel.x - 80);
    tw::Image* image = Picture(ball->transform(), "ImgBall", {0, kShowcaseY}, {340, 340}, "Ball 1");
    image->SetPreserveAspect(true);
    popup.ImgBall = image;
    tw::RectTransform* buttons = UiBuilder::Rect("Buttons", ball->transform(), {0, -290}, kWideButton);
    popup.AnimBall = Attention(buttons->gameObject(), TypeAnim::ShakeL);
    popup.BtnClaim =
        LocalizedLabels::Of(Handler(popup, buttons, "OnClaim", {0, 0}, kWideButton,
                                    {.sprite = "Button Green", .label = "CLAIM", .icon = "Icon Ad", .fontSize = 64},
                                    &PopupMidGame::OnClaim))
            ->gameObject();
    popup.BtnUse =
        LocalizedLabels::Of(Handler(popup, buttons, "OnUse", {0, 0}, kWideButton,
                                    {.sprite = "Button Blue", .label = "USE", .fontSize = 64}, &PopupMidGame::OnUse))
            ->gameObject();
    LocalizedLabels::Of(Handler(popup, ball->transform(), "OnLoseItBall", {0, -470}, kDeclineButton,
                                {.sprite = "Button Grey", .label = "No, thanks", .fontSize = kDeclineFont},
                                &PopupMidGame::OnLoseItBall));
}

// ---- rating -------------------------------------------------------------------

constexpr Vector2 kRatingPanel{880, 940};

void FillRating(PopupRating& popup, const PopupTemplate::Parts& parts) {
    tw::RectTransform* stars = UiBuilder::Rect("Stars", parts.panel, {0, 190}, {700, 130});
    for (int i = 0; i < 5; ++i)
        Picture(stars, "Star", {-260.0f + 130.0f * static_cast<float>(i), 0}, {120, 120}, "Icon Star", kStarGold);
    popup.IconEffect = Attention(stars->gameObject(), TypeAnim::Zoom);
    tw::Text* ask = LocalizedLabels::Of(UiBuilder::Label(
        parts.panel, "Text", "Enjoying Tumblewick?\nTap RATE and give it five stars!", {0, 20}, {760, 180}, 50, kInk));
    ask->SetWrap(true);
    LocalizedLabels::Of(Handler(popup, parts.panel, "OnRating", {0, -180}, kWideButton,
                                {.sprite = "Button Green", .label = "RATE", .icon = "Icon Star", .fontSize = 64},
                                &PopupRating::OnRating));
    LocalizedLabels::Of(Handler(popup, parts.panel, "OnClose", {0, -350}, kDeclineButton,
                                {.sprite = "Button Grey", .label = "No, thanks", .fontSize = kDeclineFont},
                                &PopupRating::OnClose));
}

// ---- settings -----------------------------------------------------------------

constexpr Vector2 kSettingPanel{900, 1340};
constexpr Vector2 kToggle{220, 200};
constexpr Vector2 kToggleLabel{250, 70};
constexpr float kToggleFont = 42;

void FillSetting(PopupSetting& popup, const PopupTemplate::Parts& parts) {
    tw::RectTransform* panel = parts.panel;
    const float titleY = parts.title->rectTransform()->anchoredPosition().y;
    tw::Button* close =
        LocalizedLabels::Of(Handler(popup, panel, "OnClose", {kSettingPanel.x / 2 - 85, titleY}, {110, 110},
                                    {.sprite = "Button Pink", .icon = "Icon Close"}, &PopupSetting::OnClose));
    PopupTemplate::KeepTitleClearOf(parts, *static_cast<tw::RectTransform*>(close->transform()));
    popup.SprOn = tw::SpriteLibrary::Find("Button Green");
    popup.SprOff = tw::SpriteLibrary::Find("Button Grey");
    struct ToggleRow {
        const char* handler;
        const char* icon;
        const char* label;
        void (PopupSetting::*press)();
    };
    const ToggleRow toggles[] = {{"OnBGM", "Icon Music", "Music", &PopupSetting::OnBGM},
                                 {"OnSFX", "Icon Sound", "Sound", &PopupSetting::OnSFX},
                                 {"OnVibrate", "Icon Vibrate", "Vibrate", &PopupSetting::OnVibrate}};
    for (int i = 0; i < 3; ++i) {
        const ToggleRow& row = toggles[i];
        const float x = -260.0f + 260.0f * static_cast<float>(i);
        tw::Button* toggle = LocalizedLabels::Of(
            Handler(popup, panel, row.handler, {x, 350}, kToggle,
                    {.sprite = i == 2 ? "Button Blue" : "Button Green", .icon = row.icon}, row.press));
        if (i == 0) popup.BtnBGM = toggle->GetComponent<tw::Image>();
        if (i == 1) popup.BtnSFX = toggle->GetComponent<tw::Image>();
        LocalizedLabels::Of(UiBuilder::Label(panel, row.label, row.label, {x, 205}, kToggleLabel, kToggleFont, kInk))
            ->SetBold(true);
    }
    tw::Button* rate = LocalizedLabels::Of(Handler(popup, panel, "OnRating", {0, 40}, kLinkButton,
                                                   {.sprite = "Button Orange", .label = "Rate us", .icon = "Icon Star"},
                                                   &PopupSetting::OnRating));
    popup.IconEffect = Attention(rate->gameObject(), TypeAnim::Zoom);  // a wobble would cover its neighbours
    LocalizedLabels::Of(Handler(popup, panel, "OnMoregame", {0, -110}, kLinkButton,
                                {.sprite = "Button Blue", .label = "More games", .icon = "Icon Gift"},
                                &PopupSetting::OnMoregame));
    LocalizedLabels::Of(Handler(popup, panel, "OnPrivacyPolicy", {0, -260}, kLinkButton,
                                {.sprite = "Button Grey", .label = "Privacy Policy", .fontSize = 50},
                                &PopupSetting::OnPrivacyPolicy));
    LocalizedLabels::Of(Handler(popup, panel, "OnTermsAndConditions", {0, -410}, kLinkButton,
                                {.sprite = "Button Grey", .label = "Terms & Conditions", .fontSize = 50},
                                &PopupSetting::OnTermsAndConditions));
    popup.TxtVer = UiBuilder::Label(panel, "TxtVer", PopupSetting::VersionLabel(), {0, -565}, {600, 70}, 42, kInk);
}

// ---- download -----------------------------------------------------------------

constexpr Vector2 kDownloadPanel{820, 660};
constexpr tw::Color kSpinnerInk{0.25f, 0.55f, 0.95f, 1};

void FillDownload(PopupDownload& popup, const PopupTemplate::Parts& parts) {
    popup.Line = Picture(parts.panel, "Line", {0, -40}, {260, 260}, "Icon Spinner", kSpinnerInk)->transform();
    tw::Text* percent = UiBuilder::Label(parts.panel, "TxtPercent", "0%", {0, -40}, {220, 110}, 60, kInk);
    percent->SetBold(true);
    popup.TxtPercent = percent;
}
}  // namespace

void OfferPopupTemplates::Register() {
    PopupTemplate::Register<PopupMidGame>(PopupMidGame::TemplatePath, kMidGamePanel, "", &FillMidGame);
    PopupTemplate::Register<PopupRating>(PopupRating::TemplatePath, kRatingPanel, "RATE US", &FillRating);
    PopupTemplate::Register<PopupSetting>(PopupSetting::TemplatePath, kSettingPanel, "SETTINGS", &FillSetting);
    PopupTemplate::Register<PopupDownload>(PopupDownload::TemplatePath, kDownloadPanel, "DOWNLOADING", &FillDownload);
}
