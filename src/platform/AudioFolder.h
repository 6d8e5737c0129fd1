#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tw {

// What the song picker shows of a folder: its folders and the audio files the game
// reads (by their names' endings: .mp3, .ogg, .oga, .flac, .wav), hidden ones left out,
// folders first, each group in name order regardless of case.
class AudioFolder {
public:
    struct Entry {
        std::string name;
        bool folder = false;
    };
    // A folder is cut at this many entries (a picker, not a file manager).
    static constexpr std::size_t kMaxEntries = 2000;

    // The entries of `folder`; none, with `problem`, when it cannot be read.
    static std::vector<Entry> List(const std::filesystem::path& folder, std::string& problem);
    static bool IsAudioName(const std::string& name);
    // Where the picker opens: the desktop's music folder (XDG_MUSIC_DIR of
    // user-dirs.dirs) when it is there, else the home folder, else the root.
    static std::filesystem::path Start();
};

}  // namespace tw
