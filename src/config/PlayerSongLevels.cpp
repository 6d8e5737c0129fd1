/*
 * Stores the records of the player's songs in the current game session, ordered by level number,
 * and hands out pointers to the stored records rather than copies.
 */
#include "config/PlayerSongLevels.h"

#include "foundation/GameSession.h"

namespace {
// The game session's levels of the player's songs.
struct Kept {
    std::map<int, MusicModel> levels;
};
}  // namespace

std::map<int, MusicModel>& PlayerSongLevels::Levels() { return GameSession::Current().Part<Kept>().levels; }

const MusicModel* PlayerSongLevels::Find(int level) {
    const auto found = Levels().find(level);
    return found == Levels().end() ? nullptr : &found->second;
}

std::vector<const MusicModel*> PlayerSongLevels::All() {
    std::vector<const MusicModel*> all;
    for (const auto& [level, model] : Levels()) all.push_back(&model);
    return all;
}

void PlayerSongLevels::Put(MusicModel level) {
    const int number = level.level;
    // A record with the same number is overwritten in place, so pointers from Find or All stay
    // valid until Remove or Clear drops their record.
    Levels().insert_or_assign(number, std::move(level));
}

void PlayerSongLevels::Remove(int level) { Levels().erase(level); }

void PlayerSongLevels::Clear() { Levels().clear(); }
