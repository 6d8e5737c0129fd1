/*
 * Builds the leaderboard and achievement screens from rows the caller supplies. Both start with
 * OpenScreen for the panel, title and close button, then place one row per entry from the top down
 * and return the root object. The contents are fixed when the screen is built, so changed scores
 * or unlocks show only on a newly opened screen. Nothing here keeps track of open screens: the
 * close button destroys its own, and a caller can do the same through the returned root.
 */
#include "platform/services/GameServicesScreens.h"

#include "platform/GameObject.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tw {

namespace {
constexpr Vector2 kPanelSize{980, 1500};
// Rows are 200 high and 230 apart, which leaves a gap of 30.
constexpr float kFirstRowY = 420;
constexpr float kRowStep = 230;
constexpr Vector2 kRowSize{880, 200};
constexpr Color kTitleColor{0.20f, 0.22f, 0.35f, 1};
constexpr Color kRowColor{0.93f, 0.94f, 0.98f, 1};
constexpr Color kDimText{0.45f, 0.47f, 0.55f, 1};
constexpr Color kGold{1.0f, 0.72f, 0.15f, 1};

RectTransform* Row(RectTransform* panel, int index, const std::string& name) {
    // Index 0 sits at y 420, index 1 at 190 and index 2 at -40.
    RectTransform* row = UiBuilder::Rect(name, panel, {0, kFirstRowY - kRowStep * static_cast<float>(index)}, kRowSize);
    UiBuilder::AddImage(row, "Panel", kRowColor);
    return row;
}
}  // namespace

RectTransform* GameServicesScreens::OpenScreen(const std::string& name, const std::string& title) {
    RectTransform* panel = UiBuilder::OverlayPanel(name, kSortOrder, kPanelSize);
    UiBuilder::Label(panel, "Title", title, {0, 640}, {800, 120}, 68, kTitleColor)->SetBold(true);
    // The handler holds a Ref and tests it, so a click does nothing if the screen was already
    // destroyed. It targets the root because destroying the panel alone would leave its parent
    // behind.
    Ref<GameObject> root = panel->root()->gameObject();
    UiBuilder::MakeButton(panel, "Close", {410, 660}, {110, 110}, {.sprite = "Icon Close"}, [root] {
        if (root) Destroy(root.Get());
    });
    return panel;
}

GameObject* GameServicesScreens::ShowLeaderboards(const std::vector<LeaderboardRow>& rows) {
    RectTransform* panel = OpenScreen("Leaderboards", "LEADERBOARDS");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RectTransform* row = Row(panel, static_cast<int>(i), "Leaderboard");
        UiBuilder::AddImage(UiBuilder::Rect("Icon", row, {-350, 0}, {130, 130}), "Icon Trophy", kGold);
        UiBuilder::Label(row, "Title", rows[i].title, {60, 45}, {680, 70}, 48, kTitleColor)->SetBold(true);
        // The optional is tested, not the number, so a best score of 0 is still shown as a score.
        const std::string best = rows[i].best ? "1.  You  " + std::to_string(*rows[i].best) : "No score yet";
        UiBuilder::Label(row, "Best", best, {60, -45}, {680, 70}, 44, kDimText);
    }
    return panel->root()->gameObject();
}

GameObject* GameServicesScreens::ShowAchievements(const std::vector<AchievementRow>& rows) {
    RectTransform* panel = OpenScreen("Achievements", "ACHIEVEMENTS");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AchievementRow& entry = rows[i];
        RectTransform* row = Row(panel, static_cast<int>(i), "Achievement");
        Image* icon =
            UiBuilder::AddImage(UiBuilder::Rect("Icon", row, {-350, 0}, {130, 130}),
                                entry.unlocked ? "Icon Trophy" : "Icon Lock", entry.unlocked ? kGold : kDimText);
        // A locked entry differs in sprite, tint and greyscale, and its description lacks the
        // suffix added below.
        icon->grayscale = !entry.unlocked;
        UiBuilder::Label(row, "Title", entry.title, {60, 45}, {680, 70}, 48, kTitleColor)->SetBold(true);
        UiBuilder::Label(row, "Description", entry.description + (entry.unlocked ? "  (unlocked)" : ""), {60, -45},
                         {680, 70}, 38, kDimText);
    }
    return panel->root()->gameObject();
}

}  // namespace tw
