#pragma once
#include <map>
#include <vector>

#include "config/LevelModels.h"

// The levels of the songs the player brought (kept in the data folder's my-songs/), by
// level number. Their numbers start at kFirstLevel, far above any level of the music
// table, so a song's stars and best score (kept by level) never meet a table song's.
class PlayerSongLevels {
public:
    static constexpr int kFirstLevel = 100001;
    static constexpr int kLastLevel = 199999;

    static bool IsPlayerLevel(int level) { return level >= kFirstLevel && level <= kLastLevel; }
    // The level's record, or null when no song of the player has that number.
    static const MusicModel* Find(int level);
    // The records, by level number.
    static std::vector<const MusicModel*> All();
    static void Put(MusicModel level);
    static void Remove(int level);
    static void Clear();

private:
    static std::map<int, MusicModel>& Levels();
};
