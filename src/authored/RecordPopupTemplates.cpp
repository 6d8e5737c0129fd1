#include "authored/RecordPopupTemplates.h"

#include <string>

#include "authored/LocalizedLabels.h"
#include "authored/PopupTemplate.h"
#include "authored/TemplateKit.h"
#include "platform/GameObject.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/PopupAwards.h"
#include "screens/PopupRanks.h"
#include "services/GameServicesManager.h"

using TemplateKit::Handler;
using TemplateKit::Picture;
using tw::UiBuilder;
using tw::Vector2;

namespace {
constexpr tw::Color kInk = PopupTemplate::kTitleColor;
constexpr tw::Color kDimInk{0.42f, 0.44f, 0.55f, 1};
constexpr tw::Color kRowTint{0.92f, 0.93f, 0.98f, 1};
constexpr tw::Color kGold{1.0f, 0.75f, 0.2f, 1};
constexpr tw::Color kStarOff{0.55f, 0.57f, 0.68f, 0.5f};
constexpr tw::Color kBarTrack{0.1f, 0.12f, 0.2f, 0.15f};
constexpr float kRowWidth = 860;
constexpr float kRowHeight = 200;
constexpr float kRowStep = 220;
constexpr float kRowShadow = 30;  // the panel picture's shadow margin at the row's size
constexpr float kTopBand = 240;   // from the panel's top to the first row's top
constexpr float kBottomBand = 70;
constexpr float kPanelWidth = 960;

constexpr float PanelHeight(int rows) { return kTopBand + kRowStep * static_cast<float>(rows) - 20 + kBottomBand; }

// The pink close button in the panel's corner; the title keeps clear of it.
template <class T>
void Close(T& popup, const PopupTemplate::Parts& parts, Vector2 panel) {
    const float titleY = parts.title->rectTransform()->anchoredPosition().y;
    tw::Button* close = Handler(popup, parts.panel, "OnClose", {panel.x / 2 - 85, titleY}, {110, 110},
                                {.sprite = "Button Pink", .icon = "Icon Close"}, &T::OnClose);
    PopupTemplate::KeepTitleClearOf(parts, *static_cast<tw::RectTransform*>(close->transform()));
}

// A light rounded row, the `index`th from the top of a panel of `height`.
tw::RectTransform* Row(tw::RectTransform* panel, const char* name, int index, float height) {
    const float y = height / 2 - kTopBand - kRowHeight / 2 - kRowStep * static_cast<float>(index);
    tw::RectTransform* row = UiBuilder::Rect(name, panel, {0, y}, {kRowWidth, kRowHeight});
    // The panel picture's soft shadow takes a margin of its size: drawn larger, its
    // light body covers the row, so no text sits on its edge.
    tw::RectTransform* back =
        UiBuilder::Rect("Back", row, {0, 0}, {kRowWidth + 2 * kRowShadow, kRowHeight + 2 * kRowShadow});
    UiBuilder::AddImage(back, "Panel", kRowTint)->raycastTarget = false;
    return row;
}

tw::Text* Line(tw::Transform* row, const char* name, const std::string& text, Vector2 at, Vector2 size, float font,
               tw::Color color, bool bold) {
    tw::Text* label = UiBuilder::Label(row, name, text, at, size, font, color);
    label->SetBold(bold);
    label->SetBestFit(true, font * 0.6f, font);
    return label;
}

// ---- awards ---------------------------------------------------------------------

void FillAwards(PopupAwards& popup, const PopupTemplate::Parts& parts) {
    const auto& achievements = GameServicesManager::Achievements();
    const Vector2 panel{kPanelWidth, PanelHeight(static_cast<int>(achievements.size()))};
    Close(popup, parts, panel);
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        tw::RectTransform* row = Row(parts.panel, "Award", static_cast<int>(i), panel.y);
        PopupAwards::RowView view;
        view.Icon = Picture(row, "Icon", {-340, 0}, {140, 140}, "Icon Trophy");
        LocalizedLabels::Of(Line(row, "Title", achievements[i].title, {70, 55}, {620, 60}, 46, kInk, true));
        LocalizedLabels::Of(
            Line(row, "Description", achievements[i].description, {70, 0}, {620, 50}, 34, kDimInk, false));
        tw::RectTransform* track = UiBuilder::Rect("Bar", row, {-10, -58}, {460, 30});
        UiBuilder::AddImage(track, "Bar Background", kBarTrack)->raycastTarget = false;
        tw::Image* fill = UiBuilder::AddImage(UiBuilder::Stretched("Fill", track), "Bar Fill", kGold);
        fill->SetType(tw::Image::Type::Filled);
        fill->SetFillMethod(tw::Image::FillMethod::Horizontal);
        fill->raycastTarget = false;
        view.Fill = fill;
        view.TxtProgress = Line(row, "TxtProgress", "0 / 0", {310, -58}, {170, 56}, 38, kInk, true);
        popup.Rows.push_back(view);
    }
}

// ---- ranks ----------------------------------------------------------------------

constexpr int kRankRows = 3 + PopupRanks::kSongRows;

tw::Text* Record(tw::RectTransform* panel, int index, float height, const char* name, const char* icon,
                 const char* title) {
    tw::RectTransform* row = Row(panel, name, index, height);
    Picture(row, "Icon", {-340, 0}, {130, 130}, icon, kGold);
    LocalizedLabels::Of(Line(row, "Title", title, {-40, 0}, {380, 70}, 46, kInk, true));
    return Line(row, "TxtValue", "0", {300, 0}, {220, 100}, 72, kInk, true);
}

void FillRanks(PopupRanks& popup, const PopupTemplate::Parts& parts) {
    const Vector2 panel{kPanelWidth, PanelHeight(kRankRows)};
    Close(popup, parts, panel);
    popup.StarOn = kGold;
    popup.StarOff = kStarOff;
    popup.TxtLevel = Record(parts.panel, 0, panel.y, "Level", "Icon Leaderboard", "Highest Level");
    popup.TxtScore = Record(parts.panel, 1, panel.y, "Score", "Icon Trophy", "Best score");
    popup.TxtStars = Record(parts.panel, 2, panel.y, "Stars", "Icon Star", "Music stars");
    for (int i = 0; i < PopupRanks::kSongRows; ++i) {
        tw::RectTransform* row = Row(parts.panel, "Song", 3 + i, panel.y);
        PopupRanks::SongView view;
        view.Row = row->gameObject();
        Picture(row, "Icon", {-340, 0}, {130, 130}, "Icon Disk");
        tw::Text* name = Line(row, "TxtName", "", {-60, 30}, {400, 70}, 46, kInk, true);
        name->SetTruncate(true);
        view.TxtName = name;
        view.TxtBest = Line(row, "TxtBest", "", {-60, -45}, {400, 56}, 38, kDimInk, true);
        for (int star = 0; star < PopupRanks::kStarsPerSong; ++star)
            view.Stars.emplace_back(
                Picture(row, "Star", {220.0f + 80.0f * static_cast<float>(star), 0}, {70, 70}, "Icon Star"));
        popup.Songs.push_back(view);
    }
}
}  // namespace

void RecordPopupTemplates::Register() {
    PopupTemplate::Register<PopupAwards>(
        PopupAwards::TemplatePath,
        {kPanelWidth, PanelHeight(static_cast<int>(GameServicesManager::Achievements().size()))}, "AWARDS",
        &FillAwards);
    PopupTemplate::Register<PopupRanks>(PopupRanks::TemplatePath, {kPanelWidth, PanelHeight(kRankRows)}, "RANKS",
                                        &FillRanks);
}
