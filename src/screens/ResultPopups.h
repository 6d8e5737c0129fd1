#pragma once
#include <cstdint>
#include <vector>

namespace tw {
class Component;
}
class SongResultBar;

// What the two result dialogs share: the screen share and the promoted song.
class ResultPopups {
public:
    static constexpr float kShareLockSeconds = 2.0f;

    // Shares a screenshot (run on `host`), holding the tap lock for two seconds.
    static void Share(tw::Component& host);

    // The song offered next, of `songCount` songs: with every song unlocked any but the
    // last, drawn at random; otherwise the lowest locked one. 0 when there is none.
    static int PromotedLevel(const std::vector<std::int32_t>& unlocked, int songCount);
    // Fills `cell` with the promoted song of the song list; without one the cell keeps
    // what it shows.
    static void FillPromotedSong(SongResultBar* cell);
};
