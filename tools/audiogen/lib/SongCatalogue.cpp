/*
 * Builds the song list once, on the first call; the second set is appended, so the first set keeps
 * its positions.
 */
#include "SongCatalogue.h"

#include "SongPlanSets.h"

namespace audiogen {

const std::vector<SongPlan>& SongCatalogue::All() {
    static const std::vector<SongPlan> catalogue = [] {
        std::vector<SongPlan> songs = LaunchSongs();
        for (SongPlan& song : SecondWaveSongs()) songs.push_back(std::move(song));
        return songs;
    }();
    return catalogue;
}

}  // namespace audiogen
