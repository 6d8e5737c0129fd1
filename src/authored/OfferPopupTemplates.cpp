/*
 * Defines the contents of the mid-game offer, rating, settings and download popups. Register gives
 * PopupTemplate a path, panel size, title and fill function for each. A fill function receives the
 * popup component and the panel's parts, adds pictures, labels and buttons to the panel, and
 * stores in the popup's fields those it has to reach later. Button presses are bound to the
 * popup's own member functions through Handler, so this code holds layout and no behaviour. Fixed
 * captions go through LocalizedLabels; values that vary, such as the song name or the delay, do
 * not.
 */
#include "authored/OfferPopupTemplates.h"

#include <string>

#include "authored/LocalizedLabels.h"
#include "authored/PopupTemplate.h"
#include "authored/TemplateKit.h"
#include "platform/GameObject.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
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

// In the display face, as every dialog's title.
tw::Text* Heading(tw::Transform* parent, const char* text, float y, float width) {
    tw::Text* label = LocalizedLabels::Of(UiBuilder::Label(parent, "Title", text, {0, y}, {width, 140}, 72, kInk));
    label->SetFonts(&tw::Font::Display(), &tw::Font::Display());
    return label;
}

// A light grey button (declining, the legal pages): white on it could hardly be read,
// so its caption is in the panel's ink.
tw::Button* Quiet(tw::Button* button) {
    tw::Text* caption = button->transform()->Find("Label")->gameObject()->GetComponent<tw::Text>();
    caption->color = kInk;
    caption->SetShadow(tw::Text::Effect{tw::Color::White(), {0, -3}});
    return button;
}

// A layer as large as the panel, so its children use the same coordinates as the panel's own, and
// everything on it can be shown or hidden as one object.
tw::GameObject* Face(tw::RectTransform* panel, const char* name) {
    return UiBuilder::Stretched(name, panel)->gameObject();
}

// ---- mid-game offer -------------------------------------------------------------

constexpr Vector2 kMidGamePanel{900, 1240};
constexpr float kShowcaseY = 170;

// Builds two faces over each other, one for a song and one for a ball, and stores both in the
// popup. Each has its own heading at the height of the panel's title, and both use the same
// heights for showcase, main button and decline button, so the offer looks alike whichever face is
// up.
void FillMidGame(PopupMidGame& popup, const PopupTemplate::Parts& parts) {
    tw::RectTransform* panel = parts.panel;
    const float titleY = parts.title->rectTransform()->anchoredPosition().y;
    // Made on the panel before the faces, so it lies behind either of them and is shared by both.
    tw::Image* glow = Picture(panel, "Glow", {0, kShowcaseY}, {520, 520}, "Circle", kGlow);
    popup.iconEffect = Attention(glow->gameObject(), TypeAnim::Zoom);

    tw::GameObject* song = Face(panel, "ObjSong");
    popup.objSong = song;
    Heading(song->transform(), "NEW SONG", titleY, kMidGamePanel.x - 80);
    popup.disk = Picture(song->transform(), "Disk", {0, kShowcaseY}, {400, 400}, "Icon Disk")->transform();
    // The 150-unit button sits at the centre of the 400-unit disk and leaves a ring of 125 around
    // it. It has no caption, so the localizing call leaves it as it is.
    tw::Button* preview = LocalizedLabels::Of(Handler(popup, song->transform(), "OnDownLoad", {0, kShowcaseY},
                                                      {150, 150}, {.sprite = "Icon Play"}, &PopupMidGame::OnDownLoad));
    // The button's own image is kept together with the three sprites it can show, so the popup can
    // change the picture without looking anything up again.
    popup.icon = preview->GetComponent<tw::Image>();
    popup.play = tw::SpriteLibrary::Find("Icon Play");
    popup.pause = tw::SpriteLibrary::Find("Icon Pause");
    popup.sprDown = tw::SpriteLibrary::Find("Icon Download");
    // Truncated because a song title can be of any length, while the box is 780 wide in a 900
    // panel.
    tw::Text* name = UiBuilder::Label(song->transform(), "TxtSongName", "", {0, -110}, {780, 100}, 64, kInk);
    name->SetBold(true);
    name->SetTruncate(true);
    popup.txtSongTitle = name;
    tw::Button* play = LocalizedLabels::Of(
        Handler(popup, song->transform(), "OnPlay", {0, -290}, kWideButton,
                {.sprite = "Button Green", .label = "PLAY", .icon = "Icon Ad", .fontSize = 64}, &PopupMidGame::OnPlay));
    popup.animSong = Attention(play->gameObject(), TypeAnim::ShakeL);
    Quiet(LocalizedLabels::Of(Handler(popup, song->transform(), "OnLoseIt", {0, -470}, kDeclineButton,
                                      {.sprite = "Button Grey", .label = "No, thanks", .fontSize = kDeclineFont},
                                      &PopupMidGame::OnLoseIt)));

    tw::GameObject* ball = Face(panel, "ObjBall");
    popup.objBall = ball;
    Heading(ball->transform(), "NEW BALL", titleY, kMidGamePanel.x - 80);
    tw::Image* image = Picture(ball->transform(), "ImgBall", {0, kShowcaseY}, {340, 340}, "Ball 1");
    // Ball sprites may differ in shape; this keeps their proportions within the square box.
    image->SetPreserveAspect(true);
    popup.imgBall = image;
    // CLAIM and USE fill the same spot, so only one of them should be active at a time; both are
    // kept as game objects for the popup to switch. The shaking is put on their shared parent, so
    // it works for whichever is shown.
    tw::RectTransform* buttons = UiBuilder::Rect("Buttons", ball->transform(), {0, -290}, kWideButton);
    popup.animBall = Attention(buttons->gameObject(), TypeAnim::ShakeL);
    popup.btnClaim =
        LocalizedLabels::Of(Handler(popup, buttons, "OnClaim", {0, 0}, kWideButton,
                                    {.sprite = "Button Green", .label = "CLAIM", .icon = "Icon Ad", .fontSize = 64},
                                    &PopupMidGame::OnClaim))
            ->gameObject();
    popup.btnUse =
        LocalizedLabels::Of(Handler(popup, buttons, "OnUse", {0, 0}, kWideButton,
                                    {.sprite = "Button Blue", .label = "USE", .fontSize = 64}, &PopupMidGame::OnUse))
            ->gameObject();
    Quiet(LocalizedLabels::Of(Handler(popup, ball->transform(), "OnLoseItBall", {0, -470}, kDeclineButton,
                                      {.sprite = "Button Grey", .label = "No, thanks", .fontSize = kDeclineFont},
                                      &PopupMidGame::OnLoseItBall)));
}

// ---- rating -------------------------------------------------------------------

constexpr Vector2 kRatingPanel{880, 940};

// Fills the rating panel from top to bottom: the stars, the question, RATE, and the quiet way out.
void FillRating(PopupRating& popup, const PopupTemplate::Parts& parts) {
    tw::RectTransform* stars = UiBuilder::Rect("Stars", parts.panel, {0, 190}, {700, 130});
    // The stars stand at x -260, -130, 0, 130 and 260. At 120 wide they leave gaps of 10 and reach
    // from -320 to 320, inside the 700-wide row. The zoom below is on the row, so they swell
    // together.
    for (int i = 0; i < 5; ++i)
        Picture(stars, "Star", {-260.0f + 130.0f * static_cast<float>(i), 0}, {120, 120}, "Icon Star", kStarGold);
    popup.iconEffect = Attention(stars->gameObject(), TypeAnim::Zoom);
    // The authored text, line break included, is the key of the localization table, so a change of
    // wording here needs the same change there.
    tw::Text* ask = LocalizedLabels::Of(UiBuilder::Label(
        parts.panel, "Text", "Enjoying Tumblewick?\nTap RATE and give it five stars!", {0, 20}, {760, 180}, 50, kInk));
    ask->SetWrap(true);
    LocalizedLabels::Of(Handler(popup, parts.panel, "OnRating", {0, -180}, kWideButton,
                                {.sprite = "Button Green", .label = "RATE", .icon = "Icon Star", .fontSize = 64},
                                &PopupRating::OnRating));
    Quiet(LocalizedLabels::Of(Handler(popup, parts.panel, "OnClose", {0, -350}, kDeclineButton,
                                      {.sprite = "Button Grey", .label = "No, thanks", .fontSize = kDeclineFont},
                                      &PopupRating::OnClose)));
}

// ---- settings -----------------------------------------------------------------

constexpr Vector2 kSettingPanel{900, 1520};
constexpr Vector2 kToggle{220, 200};
constexpr Vector2 kToggleLabel{250, 70};
constexpr float kToggleFont = 42;
constexpr Vector2 kRowSize{800, 290};
constexpr Vector2 kLanguageRow{800, 200};
constexpr Vector2 kArrow{110, 110};
// A row of one setting: its caption on the left, its control on the right.
constexpr Vector2 kLineRow{800, 120};
// The caption box spans x -385 to 55 in a row that reaches from -400 to 400. The controls start at
// 60 or further right, so a wider caption would run under them.
constexpr Vector2 kLineCaption{440, 70};
constexpr float kLineCaptionX = -165;
constexpr float kLineFont = 40;
constexpr Vector2 kLineToggle{160, 110};
constexpr Vector2 kSmallArrow{100, 100};

// Makes a row at the panel's centre and records it in popup.rows. No row gets its final place
// here: the list, in order of creation, is what the popup has to arrange them by. A new setting
// should therefore be made through this function, at the point where it belongs in the order.
tw::RectTransform* SettingRow(PopupSetting& popup, tw::RectTransform* panel, const char* name, Vector2 size) {
    tw::RectTransform* row = UiBuilder::Rect(name, panel, {0, 0}, size);
    popup.rows.emplace_back(row);
    return row;
}

// A setting's caption at the left of its row, lined up with the other rows' captions.
void LineCaption(tw::RectTransform* row, const char* caption) {
    tw::Text* text = LocalizedLabels::Of(
        UiBuilder::Label(row, "Caption", caption, {kLineCaptionX, 0}, kLineCaption, kLineFont, kInk));
    text->SetBold(true);
    text->SetAlignment(tw::TextAnchor::MiddleLeft);
}

// Makes a button that is a row in itself, recorded in popup.rows like those of SettingRow. The
// sprite name decides the caption's style: a grey look gets the dark ink of Quiet and so must have
// a label.
tw::RectTransform* LinkButton(PopupSetting& popup, tw::RectTransform* panel, const char* handler,
                              const UiBuilder::ButtonLook& look, void (PopupSetting::*press)()) {
    tw::Button* button = LocalizedLabels::Of(Handler(popup, panel, handler, {0, 0}, kLinkButton, look, press));
    if (look.sprite == "Button Grey") Quiet(button);
    auto* rect = static_cast<tw::RectTransform*>(button->transform());
    popup.rows.emplace_back(rect);
    return rect;
}

// Creates the rows in the order they take in popup.rows: switches, language, beat play, audio
// delay, the four links and the version. The title and the close button stay out of that list and
// are stored in fields of their own.
void FillSetting(PopupSetting& popup, const PopupTemplate::Parts& parts) {
    tw::RectTransform* panel = parts.panel;
    const float titleY = parts.title->rectTransform()->anchoredPosition().y;
    // Centred at x 450 - 85 = 365, the 110-wide button ends at 420, which leaves 30 to the panel's
    // edge. It shares the title's height, so the title has to be kept clear of it, and that can be
    // done only once the button exists.
    tw::Button* close =
        LocalizedLabels::Of(Handler(popup, panel, "OnClose", {kSettingPanel.x / 2 - 85, titleY}, {110, 110},
                                    {.sprite = "Button Pink", .icon = "Icon Close"}, &PopupSetting::OnClose));
    PopupTemplate::KeepTitleClearOf(parts, *static_cast<tw::RectTransform*>(close->transform()));
    popup.titleBar = parts.title->rectTransform();
    popup.btnClose = static_cast<tw::RectTransform*>(close->transform());
    // The two looks of a switch. The switches below are created with the green one, so they look
    // on until the popup sets their sprites.
    popup.sprOn = tw::SpriteLibrary::Find("Button Green");
    popup.sprOff = tw::SpriteLibrary::Find("Button Grey");
    // One switch as data. The member pointers name the function a press calls and the popup field
    // that receives the button's image, so a single loop can build all of them.
    struct ToggleRow {
        const char* handler;
        const char* icon;
        const char* label;
        void (PopupSetting::*press)();
        tw::Ref<tw::Image> PopupSetting::*image;
    };
    const ToggleRow toggles[] = {
        {"OnBGM", "Icon Music", "Music", &PopupSetting::OnBGM, &PopupSetting::btnBgm},
        {"OnSFX", "Icon Sound", "Sound", &PopupSetting::OnSFX, &PopupSetting::btnSfx},
        {"OnVibrate", "Icon Vibrate", "Vibrate", &PopupSetting::OnVibrate, &PopupSetting::btnVibrate}};
    tw::RectTransform* switches = SettingRow(popup, panel, "Switches", kRowSize);
    for (int i = 0; i < 3; ++i) {
        const ToggleRow& row = toggles[i];
        // The switches stand at x -260, 0 and 260 with gaps of 40. Button and caption together
        // fill the row's 290 exactly: the button spans y -55 to 145, the caption -145 to -75.
        const float x = -260.0f + 260.0f * static_cast<float>(i);
        tw::Button* toggle = LocalizedLabels::Of(Handler(popup, switches, row.handler, {x, 45}, kToggle,
                                                         {.sprite = "Button Green", .icon = row.icon}, row.press));
        // This reads as popup.*(row.image): it fills the field the row points to, for instance
        // btnBgm for the first switch.
        popup.*row.image = toggle->GetComponent<tw::Image>();
        LocalizedLabels::Of(
            UiBuilder::Label(switches, row.label, row.label, {x, -110}, kToggleLabel, kToggleFont, kInk))
            ->SetBold(true);
    }
    tw::RectTransform* language = SettingRow(popup, panel, "Language", kLanguageRow);
    LocalizedLabels::Of(UiBuilder::Label(language, "Caption", "Language", {0, 65}, {700, 60}, kToggleFont, kInk))
        ->SetBold(true);
    Handler(popup, language, "OnLanguagePrevious", {-330, -35}, kArrow,
            {.sprite = "Button Blue", .icon = "Icon Arrow Left"}, &PopupSetting::OnLanguagePrevious);
    Handler(popup, language, "OnLanguageNext", {330, -35}, kArrow,
            {.sprite = "Button Blue", .icon = "Icon Arrow Right"}, &PopupSetting::OnLanguageNext);
    // The name's box reaches 250 to each side and the arrows begin at 275, so a long language name
    // has 500 units before it meets them.
    tw::Text* name = UiBuilder::Label(language, "TxtLanguage", "English", {0, -35}, {500, 110}, 52, kInk);
    name->SetBold(true);
    popup.txtLanguage = name;
    tw::RectTransform* beat = SettingRow(popup, panel, "BeatPlay", kLineRow);
    LineCaption(beat, "Beat play");
    tw::Button* beatToggle = Handler(popup, beat, "OnBeatPlay", {320, 0}, kLineToggle,
                                     {.sprite = "Button Green", .icon = "Icon Check"}, &PopupSetting::OnBeatPlay);
    // Kept as an image, like those of the three switches, so its sprite can show on or off.
    popup.btnBeatPlay = beatToggle->GetComponent<tw::Image>();
    tw::RectTransform* delay = SettingRow(popup, panel, "AudioDelay", kLineRow);
    LineCaption(delay, "Audio delay");
    // The three parts of this control touch without overlapping: the left arrow spans x 60 to 160,
    // the value 160 to 300 and the right arrow 300 to 400, the row's end. Widening one means
    // moving the others.
    popup.btnLatencyDown = Handler(popup, delay, "OnLatencyDown", {110, 0}, kSmallArrow,
                                   {.sprite = "Button Blue", .icon = "Icon Arrow Left"}, &PopupSetting::OnLatencyDown)
                               ->gameObject();
    popup.btnLatencyUp = Handler(popup, delay, "OnLatencyUp", {350, 0}, kSmallArrow,
                                 {.sprite = "Button Blue", .icon = "Icon Arrow Right"}, &PopupSetting::OnLatencyUp)
                             ->gameObject();
    tw::Text* latency = UiBuilder::Label(delay, "TxtLatency", "0 ms", {230, 0}, {140, 80}, kLineFont, kInk);
    latency->SetBold(true);
    popup.txtLatency = latency;
    // The look must keep its icon, because the effect set up next finds the child named "Icon" on
    // this button and uses it without a check.
    popup.btnRating =
        LinkButton(popup, panel, "OnRating", {.sprite = "Button Orange", .label = "Rate us", .icon = "Icon Star"},
                   &PopupSetting::OnRating);
    // The star turns, not the button: a tilted button would cross the ones beside it.
    popup.iconEffect = Attention(popup.btnRating->Find("Icon")->gameObject(), TypeAnim::ShakeL);
    popup.btnMoregame =
        LinkButton(popup, panel, "OnMoregame", {.sprite = "Button Blue", .label = "More games", .icon = "Icon Gift"},
                   &PopupSetting::OnMoregame);
    popup.btnPrivacy = LinkButton(popup, panel, "OnPrivacyPolicy",
                                  {.sprite = "Button Grey", .label = "Privacy Policy", .fontSize = 50},
                                  &PopupSetting::OnPrivacyPolicy);
    popup.btnTerms = LinkButton(popup, panel, "OnTermsAndConditions",
                                {.sprite = "Button Grey", .label = "Terms & Conditions", .fontSize = 50},
                                &PopupSetting::OnTermsAndConditions);
    // Plain text rather than a button, so it is added to popup.rows by hand; coming last, it ends
    // the list after the links.
    popup.txtVer = UiBuilder::Label(panel, "TxtVer", PopupSetting::VersionLabel(), {0, 0}, {600, 70}, 42, kInk);
    popup.rows.emplace_back(popup.txtVer->rectTransform());
}

// ---- download -----------------------------------------------------------------

constexpr Vector2 kDownloadPanel{820, 660};
constexpr tw::Color kSpinnerInk{0.25f, 0.55f, 0.95f, 1};

// The percentage is centred on the spinner but is its sibling, not its child, so turning
// popup.line leaves the digits upright.
void FillDownload(PopupDownload& popup, const PopupTemplate::Parts& parts) {
    popup.line = Picture(parts.panel, "Line", {0, -40}, {260, 260}, "Icon Spinner", kSpinnerInk)->transform();
    tw::Text* percent = UiBuilder::Label(parts.panel, "TxtPercent", "0%", {0, -40}, {220, 110}, 60, kInk);
    percent->SetBold(true);
    popup.txtPercent = percent;
}
}  // namespace

// Each popup type is paired with its own path and fill function; the panel size given here must
// match the one its fill function reckons with, as kSettingPanel does for the close button.
void OfferPopupTemplates::Register() {
    PopupTemplate::Register<PopupMidGame>(PopupMidGame::TemplatePath, kMidGamePanel, "", &FillMidGame);
    PopupTemplate::Register<PopupRating>(PopupRating::TemplatePath, kRatingPanel, "RATE US", &FillRating);
    PopupTemplate::Register<PopupSetting>(PopupSetting::TemplatePath, kSettingPanel, "SETTINGS", &FillSetting);
    PopupTemplate::Register<PopupDownload>(PopupDownload::TemplatePath, kDownloadPanel, "DOWNLOADING", &FillDownload);
}
