/*
 * Builds the contents of the two result dialogs from shared pieces: the score, the gems paid, the
 * song bar and the retry, home and share buttons. FillNormal and FillMusic stack them from top to
 * bottom, giving each piece the y of its centre as measured from the panel's centre, and keep the
 * objects the popup needs in its fields. Register ties each fill function to its panel size. The
 * heights are fixed numbers, so a piece that grows must be given room by hand.
 */
#include "authored/ResultPopupTemplates.h"

#include <string>

#include "authored/LocalizedLabels.h"
#include "authored/PopupTemplate.h"
#include "authored/SongCellTemplate.h"
#include "authored/TemplateKit.h"
#include "platform/GameObject.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGrayscale.h"
#include "screens/AnimIcon.h"
#include "screens/PopupResultMusic.h"
#include "screens/PopupResultNormal.h"
#include "screens/ResultScoreView.h"
#include "screens/SongResultBar.h"

using TemplateKit::Handler;
using tw::UiBuilder;
using tw::Vector2;

namespace {
constexpr tw::Color kInk{0.20f, 0.22f, 0.35f, 1};
constexpr tw::Color kGemInk{0.16f, 0.55f, 0.85f, 1};
constexpr tw::Color kBarTrack{0.1f, 0.12f, 0.2f, 0.2f};
constexpr tw::Color kBarFill{1.0f, 0.78f, 0.2f, 1};
constexpr tw::Color kBadge{1.0f, 0.45f, 0.55f, 1};
constexpr tw::Color kGlow{1.0f, 0.85f, 0.3f, 0.45f};
constexpr tw::Color kCaptionInk{0.45f, 0.48f, 0.6f, 1};
constexpr tw::Color kNewBest{1.0f, 0.55f, 0.1f, 1};
constexpr tw::Text::Effect kShadow{{0, 0, 0, 0.3f}, {0, -4}};
constexpr tw::Vector2 kMusicPanel{960, 1660};
constexpr float kCaptionWidth = 380;

constexpr Vector2 kWideButton{620, 170};
constexpr Vector2 kRoundButton{220, 170};
// Both rows are 170 high, so 25 stays free between them.
constexpr float kButtonRowGap = 195.0f;  // from the retry button's centre to the row below

// Returns its argument, so a label can be made bold within the expression that builds it.
tw::Text* Bold(tw::Text* text) {
    text->SetBold(true);
    return text;
}

// The gems paid: the gem icon, gently pulsing, and the amount beside it.
tw::Text* BuildReward(tw::RectTransform* panel, float y, tw::Ref<AnimIcon>& iconEffect) {
    // The icon covers -150 to -30 and the amount starts at -10, aligned left, so a longer number
    // grows away from the gem.
    tw::RectTransform* row = UiBuilder::Rect("Reward", panel, {0, y}, {500, 130});
    tw::RectTransform* icon = UiBuilder::Rect("Icon Gem", row, {-90, 0}, {120, 120});
    UiBuilder::AddImage(icon, "Icon Gem");
    auto* effect = icon->gameObject()->AddComponent<AnimIcon>();
    effect->type = TypeAnim::ZoomClaim;
    // The second result: the amount's text is returned, and the effect goes out through the
    // reference for the popup to keep.
    iconEffect = effect;
    return Bold(UiBuilder::AddText(UiBuilder::Rect("Text Diamond", row, {120, 0}, {260, 120}), "0", 96,
                                   tw::TextAnchor::MiddleLeft, kGemInk));
}

// The score on the left, the best on the right; "NEW BEST!" takes the best's caption
// when the score set it.
ResultScoreView* BuildScore(tw::RectTransform* panel, float y) {
    tw::RectTransform* row = UiBuilder::Rect("Score", panel, {0, y}, {900, 190});
    auto* view = row->gameObject()->AddComponent<ResultScoreView>();
    // At 225 from the middle and 380 wide, a caption covers 35 to 415 on its side: 70 between the
    // two, and 65 to the edge of a 960 panel.
    const auto caption = [&](const char* name, const char* text, float x, tw::Color color) {
        // Clear of the panel picture's soft edge, shrunk to fit where a language runs long.
        tw::Text* label = Bold(UiBuilder::Label(row, name, text, {x, 55}, {kCaptionWidth, 70}, 42, color));
        label->SetBestFit(true, 30, 42);
        label->raycastTarget = false;
        return LocalizedLabels::Of(label);
    };
    // Wider than the captions, so the two numbers come within 10 of each other at the middle. They
    // hold digits only and need no LocalizedLabels.
    const auto number = [&](const char* name, float x, float size, tw::Color color) {
        tw::Text* label =
            Bold(UiBuilder::Label(row, name, "0", {x, -35}, {440, 120}, size, color));  // a bold line of 96 takes 112
        label->raycastTarget = false;
        return label;
    };
    caption("Caption Score", "SCORE", -225, kCaptionInk);
    view->txtScore = number("Text Score", -225, 96, kInk);
    view->txtBestCaption = caption("Caption Best", "BEST", 225, kCaptionInk);
    tw::Text* newBest = caption("New Best", "NEW BEST!", 225, kNewBest);
    newBest->SetShadow(kShadow);
    view->newBest = newBest->rectTransform();
    // Hidden at first because it lies exactly where the BEST caption is; the view gets both so
    // that one can take the other's place.
    newBest->gameObject()->SetActive(false);
    view->txtBest = number("Text Best", 225, 80, kInk);
    return view;
}

// Retry wide and green; home and share side by side below it.
template <class T>
void BuildButtons(tw::RectTransform* panel, float y, T& popup) {
    // `T` needs OnRetry, OnHome and OnShare. Only this button carries wording, so only this one
    // goes through LocalizedLabels.
    LocalizedLabels::Of(Handler(popup, panel, "OnRetry", {0, y}, kWideButton,
                                {.sprite = "Button Green", .label = "RETRY", .icon = "Icon Retry", .fontSize = 64},
                                &T::OnRetry));
    // With y = -345 the lower row is centred at -540 and ends at -625, 100 above the bottom of the
    // 1450 high panel.
    const float below = y - kButtonRowGap;
    Handler(popup, panel, "OnHome", {-150, below}, kRoundButton, {.sprite = "Button Blue", .icon = "Icon Home"},
            &T::OnHome);
    Handler(popup, panel, "OnShare", {150, below}, kRoundButton, {.sprite = "Button Orange", .icon = "Icon Share"},
            &T::OnShare);
}

tw::Text* LevelBadge(tw::RectTransform* parent, const char* name, Vector2 at, tw::Color fill, tw::Color ink) {
    tw::RectTransform* badge = UiBuilder::Rect(name, parent, at, {110, 110});
    UiBuilder::AddImage(badge, "Badge", fill);
    tw::Text* text =
        Bold(UiBuilder::AddText(UiBuilder::Stretched("Text", badge), "0", 56, tw::TextAnchor::MiddleCenter, ink));
    text->SetShadow(kShadow);
    return text;
}

// The level played and the next one above the two ends of the bar of progress.
void BuildLevelBar(tw::RectTransform* panel, float y, PopupResultNormal& popup) {
    // The badges are centred on the two ends of the full bar, so each reaches 55 past it.
    constexpr float half = PopupResultNormal::kBarFullWidth / 2;
    tw::RectTransform* row = UiBuilder::Rect("Level", panel, {0, y}, {PopupResultNormal::kBarFullWidth + 40, 200});
    popup.txtLvfrom = LevelBadge(row, "From", {-half, 40}, kBadge, tw::Color::White());
    popup.txtLvto = LevelBadge(row, "To", {half, 40}, tw::Color(0.88f, 0.9f, 0.95f, 1), kInk);
    // 16 wider than the full bar, which leaves a rim of 8 at each end.
    tw::RectTransform* track = UiBuilder::Rect("Bar", row, {0, -50}, {PopupResultNormal::kBarFullWidth + 16, 37});
    UiBuilder::AddImage(track, "Bar Background", kBarTrack);
    tw::RectTransform* fill = UiBuilder::Rect("Fill", track, {8, 0}, {0, PopupResultNormal::kBarHeight});
    // Anchor and pivot are both at the left, so a change of width moves only the right end. The
    // fill starts with no width, as an empty bar.
    fill->SetAnchors({0, 0.5f}, {0, 0.5f});
    fill->SetPivot({0, 0.5f});
    popup.barProcess = UiBuilder::AddImage(fill, "Bar Fill", kBarFill);
}

// The pieces nearly touch: the score covers 355 to 165, the reward 155 to 25 and the song bar 20
// to -190, with the retry button from -260. Moving one means moving those below it.
void FillNormal(PopupResultNormal& popup, const PopupTemplate::Parts& parts) {
    BuildLevelBar(parts.panel, 450, popup);
    popup.scoreView = BuildScore(parts.panel, 260);
    popup.txtDiamond = BuildReward(parts.panel, 90, popup.iconEffect);
    popup.barNewSong = SongCellTemplate::Build(parts.panel, {0, -85});
    BuildButtons(parts.panel, -345, popup);
}

// Three stars, the middle one raised; each earned star glows behind.
void BuildStars(tw::RectTransform* panel, float y, PopupResultMusic& popup) {
    tw::RectTransform* row = UiBuilder::Rect("Stars", panel, {0, y}, {700, 260});
    for (int i = 0; i < 3; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const bool middle = i == 1;
        // For i = 0, 1, 2 the x is -230, 0 and 230.
        const Vector2 at{static_cast<float>(i - 1) * 230.0f, middle ? 30.0f : -10.0f};
        const float size = middle ? 220.0f : 180.0f;
        // Made before its star, so that the star is drawn over it. At 1.3 times the size it is 286
        // behind the middle star of 220 and 234 behind the others of 180.
        tw::RectTransform* glow =
            UiBuilder::Rect("Earned " + std::to_string(i + 1), row, at, {size * 1.3f, size * 1.3f});
        UiBuilder::AddImage(glow, "Circle", kGlow);
        // listObj and goStars share the index, which pairs each glow with its star; only the
        // object names count from 1.
        popup.listObj[index] = glow->gameObject();
        tw::RectTransform* star = UiBuilder::Rect("Star " + std::to_string(i + 1), row, at, {size, size});
        popup.goStars[index] = UiBuilder::AddImage(star, "Icon Star");
        star->gameObject()->AddComponent<tw::UiGrayscale>();
    }
}

void FillMusic(PopupResultMusic& popup, const PopupTemplate::Parts& parts) {
    // Where the other dialogs have it: inside the corner, level with the title.
    const float titleY = parts.title->rectTransform()->anchoredPosition().y;
    tw::Button* close = Handler(popup, parts.panel, "OnClose", {kMusicPanel.x / 2 - 85, titleY}, {110, 110},
                                {.sprite = "Button Pink", .icon = "Icon Close"}, &PopupResultMusic::OnClose);
    PopupTemplate::KeepTitleClearOf(parts, *static_cast<tw::RectTransform*>(close->transform()));
    BuildStars(parts.panel, 500, popup);
    // Runs from -390 to 310, and the heart begins at 320, so a long name has to be cut short of
    // it. A song's name is not translated and stays out of LocalizedLabels.
    popup.txtSongTitle = Bold(UiBuilder::Label(parts.panel, "Text Namesong", "", {-40, 320}, {700, 100}, 60, kInk));
    popup.txtSongTitle->SetTruncate(true);
    tw::Button* like = Handler(popup, parts.panel, "OnLike", {370, 320}, {100, 100}, {.sprite = "Icon Heart"},
                               &PopupResultMusic::OnLike);
    // The heart is the button's own image, so its tint and grayscale act on the very thing that is
    // tapped.
    popup.heart = like->gameObject()->GetComponent<tw::Image>();
    popup.heart->grayscale = true;  // a pale heart until tinted red
    // From here on the order is that of FillNormal, set lower because the stars and the song's
    // name take the top.
    popup.scoreView = BuildScore(parts.panel, 160);
    popup.txtDiamond = BuildReward(parts.panel, -5, popup.iconEffect);
    popup.barNewSong = SongCellTemplate::Build(parts.panel, {0, -180});
    BuildButtons(parts.panel, -440, popup);
}
}  // namespace

// The fill functions place their pieces from the centre, so another height here changes the
// margins above and below without moving the pieces. In the 1660 high panel the lower buttons end
// at -720, 110 above its bottom edge at -830.
void ResultPopupTemplates::Register() {
    PopupTemplate::Register<PopupResultNormal>(PopupResultNormal::TemplatePath, {960, 1450}, "GAME OVER", &FillNormal);
    PopupTemplate::Register<PopupResultMusic>(PopupResultMusic::TemplatePath, kMusicPanel, "RESULT", &FillMusic);
}
