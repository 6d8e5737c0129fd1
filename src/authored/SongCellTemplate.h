#pragma once
#include "platform/MathTypes.h"

namespace tw {
class RectTransform;
class Transform;
}  // namespace tw
class SongBarLook;
class SongResultBar;

// The song row: a difficulty-coloured bar with the song's name, three stars, the
// favourite heart, the price or watch-a-video mark, the preview button with its
// record disk and the download spinner. As a result dialog's bar (SongResultBar), the
// whole bar is the "OnResult" button and the preview the "OnResultPlay" button; as a row
// of the home screen's list (SongCellView, registered under kListRowPath) the bar is
// "OnSelectSong", the preview "OnPlayMusic" and the heart "OnLike".
class SongCellTemplate {
public:
    static constexpr tw::Vector2 kSize{840, 210};
    static constexpr char kListRowPath[] = "Prefabs/Home/Song Cell";
    // The list row's bar leaves this much of the 210-unit row free between rows.
    static constexpr float kListRowGap = 18.0f;

    // One result bar under `parent`, centred at `position`.
    static SongResultBar* Build(tw::Transform* parent, tw::Vector2 position);
    // The list row template.
    static void RegisterListRow();

private:
    static void Fill(SongBarLook& cell, tw::RectTransform* bar);
};
