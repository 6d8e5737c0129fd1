/*
 * Fills the achievement rows from freshly read progress each time the dialog appears. Rows and
 * progress are matched by index alone, so both must keep the same order.
 */
#include "screens/PopupAwards.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AwardProgress.h"

namespace {
constexpr float kUnreachedAlpha = 0.6f;
}

void PopupAwards::Show() {
    if (PopupAwards* popup = CheckInstance()) popup->Appear();
}

std::string PopupAwards::ProgressText(int have, int goal) {
    return std::to_string(have) + " / " + std::to_string(goal);
}

void PopupAwards::Appear() {
    Popups::Appear();
    const std::vector<AwardProgress::Row> progress = AwardProgress::All();
    // Stops at the shorter of the two: ten achievements with eight rows fill eight.
    for (std::size_t i = 0; i < std::min(progress.size(), rows.size()); ++i) {
        const AwardProgress::Row& row = progress[i];
        const RowView& view = rows[i];
        // Keeps the division below away from zero, while the label still prints the stored goal. 7
        // of 20 fills 0.35 of the bar.
        const int goal = std::max(row.achievement.goal, 1);
        if (view.icon) {
            view.icon->grayscale = !row.done;
            view.icon->color = tw::Color(1, 1, 1, row.done ? 1.0f : kUnreachedAlpha);
        }
        if (view.fill) view.fill->SetFillAmount(static_cast<float>(row.have) / static_cast<float>(goal));
        if (view.txtProgress) view.txtProgress->SetText(ProgressText(row.have, row.achievement.goal));
    }
    AnimateAppear();
}

void PopupAwards::OnClose() { CloseByButton(); }
