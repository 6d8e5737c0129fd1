#pragma once
#include "platform/MathTypes.h"

namespace tw {
class Transform;
}
class SongCellView;

// The song row: a difficulty-coloured bar with the song's name, three stars, the
// favourite heart, the price or watch-a-video mark, the preview button with its
// record disk and the download spinner. The whole bar is the "OnResult" button, the
// preview the "OnResultPlay" button.
class SongCellTemplate {
public:
    static constexpr tw::Vector2 kSize{840, 210};

    // One row under `parent`, centred at `position`.
    static SongCellView* Build(tw::Transform* parent, tw::Vector2 position);
};
