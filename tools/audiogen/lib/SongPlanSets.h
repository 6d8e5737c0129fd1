#pragma once

#include "SongPlan.h"

#include <vector>

namespace audiogen {

// Songs 1-12, the game's first songs: six built in, six served for download.
std::vector<SongPlan> LaunchSongs();
// Songs 13-32, all served for download: the tempos and styles the first twelve leave out.
std::vector<SongPlan> SecondWaveSongs();

}  // namespace audiogen
