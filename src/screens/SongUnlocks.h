#pragma once
#include <cstdint>
#include <vector>

// The player's unlocked songs, kept in the save record. An unlock is paid for (a video
// watched, gems spent), so it is written to the save file at once rather than at the
// next pause.
class SongUnlocks {
public:
    static const std::vector<std::int32_t>& List();
    static bool IsUnlocked(int level);
    // Adds `level` once and writes the save file; with 20 or more songs now unlocked
    // the 20-song achievement is reported.
    static void Unlock(int level);
    // Buys `level` for `price` gems, checked at this moment: an unlocked song costs
    // nothing (true), too few gems change nothing (false). The unlock is written
    // before the gems are taken, so a crash between the two never loses a paid song.
    static bool Buy(int level, int price);
};
