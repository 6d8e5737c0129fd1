#pragma once

#include "SongPlan.h"

#include <vector>

namespace audiogen {

// The game's songs in song-level order (level N is entry N-1). File names are fixed: the music table and the content
// server refer to them.
class SongCatalogue {
public:
    static const std::vector<SongPlan>& All();
};

}  // namespace audiogen
