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
    // Adds `level` (once) and writes the save file.
    static void Unlock(int level);
};
