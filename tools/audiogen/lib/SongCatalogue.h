#pragma once

#include "SongPlan.h"

#include <vector>

namespace audiogen {

// The game's twelve songs in song-level order. File names are fixed: the music table and the content
// server refer to them.
class SongCatalogue {
public:
    static const std::vector<SongPlan>& All();
};

}  // namespace audiogen
