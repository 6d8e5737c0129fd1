#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "config/LevelModels.h"

// The songs the player brought, one folder each in the data folder's my-songs/:
// song-<level>/ holds the audio re-encoded as Ogg Vorbis (song.ogg), its beat map
// (song.beats.json) and its level (level.json). An import is made in a folder whose name
// begins with a dot and renamed into place only once the whole song is there, so a
// folder without the dot is a finished song; a dotted one is an import that never
// finished and is removed at the next Load.
//
//   level.json: {"version": 1, "title": "My Song", "floors": "0011223...",
//                "diamond": 6, "required_diamond": 3, "required_time": 241, "difficulty": "normal"}
class PlayerSongs {
public:
    static constexpr const char* kFolderName = "my-songs";
    static constexpr const char* kAudioFile = "song.ogg";
    static constexpr const char* kBeatMapFile = "song.beats.json";
    static constexpr const char* kLevelFile = "level.json";
    static constexpr const char* kUnfinishedPrefix = ".import-";
    static constexpr std::size_t kMaxLevelBytes = 16 * 1024;
    static constexpr std::size_t kMaxTitle = 80;

    // <data folder>/my-songs.
    static std::filesystem::path Folder();
    // Reads every song of the folder into PlayerSongLevels (those that do not read are
    // logged and left out) and removes unfinished imports.
    static void Load();
    // Makes `level` one of the player's songs, its files in `folder`.
    static void Place(MusicModel level, const std::filesystem::path& folder);
    // The folder of one of the player's songs; empty for any other level.
    static std::filesystem::path FolderOf(int level);
    // The level of the player's song with this file name (a level's FileName); 0 for none.
    static int LevelOf(std::string_view fileName);
    // The number the next imported song takes; 0 when every number is taken.
    static int NextLevel();
    // The folder name of a level's song, which is also its FileName: "song-100001".
    static std::string FileNameOf(int level);
    // Removes the song: its files, its level, its stars and best score. False when it
    // was not one of the player's songs or its folder could not be removed.
    static bool Delete(int level);
    // Forgets the songs read (a test's fresh start).
    static void Clear();

    // The level file's text, and the level read back from one (nothing, with `problem`).
    static std::string LevelJson(const MusicModel& level);
    static std::optional<MusicModel> ReadLevel(const std::filesystem::path& folder, int levelNumber,
                                               std::string& problem);

private:
    static std::map<int, std::filesystem::path>& Folders();
};
