#pragma once
#include <filesystem>
#include <iosfwd>

// The game started as `tumblewick --prove-song DIR`: plays the level of the song the
// player is importing (DIR holds its level, beat map and audio) with the publishing
// check's bot, on a scratch data folder, and writes how it went. Exit status 0 when the
// bot wins, 1 when it loses, 2 when the folder holds no level.
class PlayerSongProof {
public:
    static int Run(const std::filesystem::path& folder, std::ostream& out);
};
