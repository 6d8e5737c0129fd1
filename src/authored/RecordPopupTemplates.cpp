/*
 * Lays out the bodies of the Awards and Ranks dialogs and registers them with PopupTemplate,
 * giving a size, a title and a fill function for each. One set of row measures drives the layout:
 * PanelHeight turns a row count into a panel height, and Row turns that same height back into the
 * place of a given row, so both must work from the same numbers. The fill functions build the
 * objects and store them in the popup's fields, starting with empty or zero texts. Ranks has two
 * views over the same area, the records and the board, with a band for the note and the tabs above
 * them.
 */
#include "authored/RecordPopupTemplates.h"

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
// Leaves 50 at each side of the 960 panel, and 20 beside the row's picture, which is 60 wider than
// the row.
constexpr float kRowWidth = 860;
constexpr float kRowHeight = 200;
constexpr float kRowStep = 220;
constexpr float kRowShadow = 30;  // the panel picture's shadow margin at the row's size
constexpr float kTopBand = 240;   // from the panel's top to the first row's top
constexpr float kBottomBand = 70;
constexpr float kPanelWidth = 960;

// The -20 takes off the gap that kRowStep counts after the last row. Three rows give 240 + 660 -
// 20 + 70 = 950, and an empty list still gives 290. `band` is extra room between the title and the
// first row.
constexpr float PanelHeight(int rows, float band = 0) {
    return kTopBand + band + kRowStep * static_cast<float>(rows) - 20 + kBottomBand;
}

// The pink close button in the panel's corner; the title keeps clear of it.
template <class T>
void Close(T& popup, const PopupTemplate::Parts& parts, Vector2 panel) {
    const float titleY = parts.title->rectTransform()->anchoredPosition().y;
    // Placed at the title's own height, so the two stay level. In a 960 wide panel the centre is
    // at 480 - 85 = 395 and the right edge at 450, 30 inside the panel.
    tw::Button* close = Handler(popup, parts.panel, "OnClose", {panel.x / 2 - 85, titleY}, {110, 110},
                                {.sprite = "Button Pink", .icon = "Icon Close"}, &T::OnClose);
    // Works from the button's rect, so it has to come after the button is made and placed.
    PopupTemplate::KeepTitleClearOf(parts, *static_cast<tw::RectTransform*>(close->transform()));
}

// A light rounded row, the `index`th below `top` from the top of a panel of `height`.
tw::RectTransform* Row(tw::RectTransform* panel, const char* name, int index, float height, float top = kTopBand) {
    // Positions count from the panel's centre with y upwards, hence half the height first. In a
    // 950 high panel row 0 sits at 475 - 240 - 100 = 135 and row 2 at -305; row 2 ends at -405,
    // which leaves the 70 of kBottomBand. `height` must be that of `panel` itself, or the rows
    // shift.
    const float y = height / 2 - top - kRowHeight / 2 - kRowStep * static_cast<float>(index);
    tw::RectTransform* row = UiBuilder::Rect(name, panel, {0, y}, {kRowWidth, kRowHeight});
    // The panel picture's soft shadow takes a margin of its size: drawn larger, its
    // light body covers the row, so no text sits on its edge.
    tw::RectTransform* back =
        UiBuilder::Rect("Back", row, {0, 0}, {kRowWidth + 2 * kRowShadow, kRowHeight + 2 * kRowShadow});
    UiBuilder::AddImage(back, "Panel", kRowTint)->raycastTarget = false;
    return row;
}

// Text that does not fit shrinks, to no less than 60% of `font`: 46 may go down to 27.6. Callers
// pass fixed wording on to LocalizedLabels::Of and leave names and numbers out of it.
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
    // Register sized the panel from this same list, so the rows fit only while the list keeps its
    // length between the two calls.
    const Vector2 panel{kPanelWidth, PanelHeight(static_cast<int>(achievements.size()))};
    Close(popup, parts, panel);
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        tw::RectTransform* row = Row(parts.panel, "Award", static_cast<int>(i), panel.y);
        PopupAwards::RowView view;
        view.icon = Picture(row, "Icon", {-340, 0}, {140, 140}, "Icon Trophy");
        LocalizedLabels::Of(Line(row, "Title", achievements[i].title, {70, 55}, {620, 60}, 46, kInk, true));
        LocalizedLabels::Of(
            Line(row, "Description", achievements[i].description, {70, 0}, {620, 50}, 34, kDimInk, false));
        // The bar runs from -240 to 220, starting level with the title's left edge (70 - 310 =
        // -240); the progress text takes 225 to 395.
        tw::RectTransform* track = UiBuilder::Rect("Bar", row, {-10, -58}, {460, 30});
        UiBuilder::AddImage(track, "Bar Background", kBarTrack)->raycastTarget = false;
        tw::Image* fill = UiBuilder::AddImage(UiBuilder::Stretched("Fill", track), "Bar Fill", kGold);
        // A filled image shows only a part of itself, so it can stay stretched over the whole
        // track and needs no resizing as progress grows.
        fill->SetType(tw::Image::Type::Filled);
        fill->SetFillMethod(tw::Image::FillMethod::Horizontal);
        fill->raycastTarget = false;
        view.fill = fill;
        view.txtProgress = Line(row, "TxtProgress", "0 / 0", {310, -58}, {170, 56}, 38, kInk, true);
        // Pushed in the order of the list, so rows[i] belongs to achievements[i]. The order is the
        // only tie between them here: the row objects all have the same name.
        popup.rows.push_back(view);
    }
}

// ---- ranks ----------------------------------------------------------------------

constexpr int kRankRows = 3 + PopupRanks::kSongRows;
// Under the title: the note (reading, offline) or the tabs between the board and the records.
constexpr float kRankBand = 130;
// The height is counted from the record rows alone; the board's lines have to fit into what that
// gives.
constexpr Vector2 kRanksPanel{kPanelWidth, PanelHeight(kRankRows, kRankBand)};
constexpr float kRowsTop = kRanksPanel.y / 2 - kTopBand - kRankBand;  // the rows' top, from the centre
constexpr Vector2 kTab{400, 100};
constexpr float kLineHeight = 84;
// The line's height and a gap of 20.
constexpr float kLineStep = 104;
constexpr float kLineShadow = 30;  // as kRowShadow
constexpr tw::Color kPlayerLine{1.0f, 0.9f, 0.62f, 1};

// A row for one number; it returns the value's text for the caller to keep. `records` has the
// panel's size and centre, so Row's measures hold in it as they would in the panel.
tw::Text* Record(tw::RectTransform* records, int index, const char* name, const char* icon, const char* title) {
    tw::RectTransform* row = Row(records, name, index, kRanksPanel.y, kTopBand + kRankBand);
    Picture(row, "Icon", {-340, 0}, {130, 130}, icon, kGold);
    LocalizedLabels::Of(Line(row, "Title", title, {-40, 0}, {380, 70}, 46, kInk, true));
    return Line(row, "TxtValue", "0", {300, 0}, {220, 100}, 72, kInk, true);
}

// The fixed records take the indices 0 to 2 and the songs go on from 3, the same 3 as in
// kRankRows. Another fixed record has to change both, or the last song row runs past the panel's
// bottom band.
void FillRecords(PopupRanks& popup, tw::RectTransform* records) {
    popup.txtLevel = Record(records, 0, "Level", "Icon Leaderboard", "Highest Level");
    popup.txtScore = Record(records, 1, "Score", "Icon Trophy", "Best score");
    popup.txtStars = Record(records, 2, "Stars", "Icon Star", "Music stars");
    for (int i = 0; i < PopupRanks::kSongRows; ++i) {
        tw::RectTransform* row = Row(records, "Song", 3 + i, kRanksPanel.y, kTopBand + kRankBand);
        PopupRanks::SongView view;
        // With the row's object at hand, a whole song row can be switched on or off at once.
        view.row = row->gameObject();
        Picture(row, "Icon", {-340, 0}, {130, 130}, "Icon Disk");
        tw::Text* name = Line(row, "TxtName", "", {-60, 30}, {400, 70}, 46, kInk, true);
        name->SetTruncate(true);
        view.txtName = name;
        view.txtBest = Line(row, "TxtBest", "", {-60, -45}, {400, 56}, 38, kDimInk, true);
        // Stars stand 80 apart from x = 220. The first one's left edge, at 185, clears the name,
        // which ends at 140.
        for (int star = 0; star < PopupRanks::kStarsPerSong; ++star)
            view.stars.emplace_back(
                Picture(row, "Star", {220.0f + 80.0f * static_cast<float>(star), 0}, {70, 70}, "Icon Star"));
        popup.songs.push_back(view);
    }
}

// One entry of the board at `y`: its rank, who, and the level or score.
PopupRanks::BoardLine BoardLine(tw::RectTransform* board, float y) {
    tw::RectTransform* row = UiBuilder::Rect("Line", board, {0, y}, {kRowWidth, kLineHeight});
    tw::RectTransform* back =
        UiBuilder::Rect("Back", row, {0, 0}, {kRowWidth + 2 * kLineShadow, kLineHeight + 2 * kLineShadow});
    PopupRanks::BoardLine line;
    line.row = row->gameObject();
    // Kept in the view, unlike the back of a record row, because the popup holds two tints for it:
    // lineBack and playerBack, set in FillBoard.
    line.back = UiBuilder::AddImage(back, "Panel", kRowTint);
    line.back->raycastTarget = false;
    line.txtRank = Line(row, "TxtRank", "", {-340, 0}, {150, 64}, 44, kDimInk, true);
    tw::Text* name = Line(row, "TxtName", "", {-30, 0}, {440, 64}, 44, kInk, true);
    name->SetTruncate(true);
    line.txtName = name;
    line.txtValue = Line(row, "TxtValue", "", {320, 0}, {180, 70}, 50, kInk, true);
    return line;
}

void FillBoard(PopupRanks& popup, const PopupTemplate::Parts& parts) {
    // The board and the arrows' holder both have the panel's size and centre, so kRowsTop means
    // the same height in each.
    tw::RectTransform* board = UiBuilder::Rect("Board", parts.panel, {0, 0}, kRanksPanel);
    popup.boardView = board->gameObject();
    tw::Text* name = Line(board, "TxtBoardName", "", {0, kRowsTop - 40}, {560, 76}, 52, kInk, true);
    name->SetTruncate(true);
    popup.txtBoardName = name;
    tw::RectTransform* arrows = UiBuilder::Rect("Arrows", board, {0, 0}, kRanksPanel);
    // Both arrows hang under this one object, so they can be shown or hidden together.
    popup.arrows = arrows->gameObject();
    const struct {
        const char* name;
        const char* sprite;
        float x;
        void (PopupRanks::*handler)();
    } steps[] = {{"OnPreviousBoard", "Icon Arrow Left", -370, &PopupRanks::OnPreviousBoard},
                 {"OnNextBoard", "Icon Arrow Right", 370, &PopupRanks::OnNextBoard}};
    // The arrow sprite is the button's own image, so the tint colours the arrow itself. At 370 an
    // arrow begins at 322, clear of the board's name, which ends at 280.
    for (const auto& step : steps)
        Handler(popup, arrows, step.name, {step.x, kRowsTop - 40}, {96, 96}, {.sprite = step.sprite}, step.handler)
            ->GetComponent<tw::Image>()
            ->color = kInk;
    const float topFirst = kRowsTop - 150;
    for (int i = 0; i < PopupRanks::kTopLines; ++i)
        popup.topLines.push_back(BoardLine(board, topFirst - kLineStep * static_cast<float>(i)));
    // The further 40 sets the two groups apart: 60 from edge to edge, against 20 between the lines
    // within a group.
    const float aroundFirst = topFirst - kLineStep * PopupRanks::kTopLines - 40;
    for (int i = 0; i < PopupRanks::kAroundLines; ++i)
        popup.aroundLines.push_back(BoardLine(board, aroundFirst - kLineStep * static_cast<float>(i)));
    // Stands at the height of the around line with index 2, so it shares the space of those lines
    // instead of taking its own.
    popup.txtNotOnBoard = LocalizedLabels::Of(Line(board, "TxtNotOnBoard", PopupRanks::kNotOnBoard,
                                                   {0, aroundFirst - kLineStep * 2}, {820, 120}, 40, kDimInk, true));
    popup.txtNotOnBoard->SetWrap(true);
    popup.lineBack = kRowTint;
    popup.playerBack = kPlayerLine;
}

void FillRanks(PopupRanks& popup, const PopupTemplate::Parts& parts) {
    Close(popup, parts, kRanksPanel);
    popup.starOn = kGold;
    popup.starOff = kStarOff;
    tw::RectTransform* records = UiBuilder::Rect("Records", parts.panel, {0, 0}, kRanksPanel);
    // This view and the board cover the same area and neither is hidden here; the popup gets both
    // objects so that it can choose between them.
    popup.recordsView = records->gameObject();
    FillRecords(popup, records);
    FillBoard(popup, parts);
    // The middle of the band raised by 10, which is 75 above kRowsTop. The tabs then run from 25
    // to 125 above the rows and the note from 15 to 135, one over the other.
    const float band = kRanksPanel.y / 2 - kTopBand - kRankBand / 2 + 10;
    tw::Text* note = Line(parts.panel, "TxtNote", "", {0, band}, {840, kRankBand - 10}, 40, kDimInk, true);
    note->SetWrap(true);
    popup.txtNote = note;
    tw::RectTransform* tabs = UiBuilder::Rect("Tabs", parts.panel, {0, band}, {kRowWidth, kTab.y});
    popup.tabs = tabs->gameObject();
    // Tabs 400 wide at -215 and 215 leave 30 between them and end at 415, inside the row's half
    // width of 430.
    popup.tabBoard = LocalizedLabels::Of(Handler(popup, tabs, "OnShowBoard", {-215, 0}, kTab,
                                                 {.sprite = "Button Blue", .label = "World", .fontSize = 42},
                                                 &PopupRanks::OnShowBoard));
    popup.tabRecords = LocalizedLabels::Of(Handler(popup, tabs, "OnShowRecords", {215, 0}, kTab,
                                                   {.sprite = "Button Blue", .label = "My bests", .fontSize = 42},
                                                   &PopupRanks::OnShowRecords));
    // The open tab keeps its full colour while it cannot be pressed.
    for (tw::Button* tab : {popup.tabBoard.Get(), popup.tabRecords.Get()}) tab->colors.disabled = tw::Color::White();
    popup.tabOff = kStarOff;
}
}  // namespace

// The Awards height is read from the achievement list during this call, so the list must be filled
// by then; the Ranks size is fixed at compile time. Each fill function works out its rows from the
// size given here, so a size changed in this place alone would put them out of line.
void RecordPopupTemplates::Register() {
    PopupTemplate::Register<PopupAwards>(
        PopupAwards::TemplatePath,
        {kPanelWidth, PanelHeight(static_cast<int>(GameServicesManager::Achievements().size()))}, "AWARDS",
        &FillAwards);
    PopupTemplate::Register<PopupRanks>(PopupRanks::TemplatePath, kRanksPanel, "RANKS", &FillRanks);
}
