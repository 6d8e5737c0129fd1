/*
 * Lists the subfolders and audio files of one folder for a picker, and chooses the folder it opens
 * in. List walks the directory once, keeps an entry by its kind and, for a file, by IsAudioName,
 * then sorts what it kept. Start takes the desktop's setting through MusicDir and falls back to
 * the home folder, then the root. Nothing is remembered between calls.
 */
#include "platform/AudioFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace tw {

namespace {
std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // UTF-8 bytes are where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

fs::path Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) : fs::path("/");
}

// XDG_MUSIC_DIR="$HOME/Music" from user-dirs.dirs, with $HOME put in.
fs::path MusicDir(const fs::path& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path dirs = (config && *config ? fs::path(config) : home / ".config") / "user-dirs.dirs";
    std::ifstream in(dirs);
    for (std::string line; std::getline(in, line);) {
        constexpr std::string_view key = "XDG_MUSIC_DIR=\"";
        if (!line.starts_with(key) || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // "$HOME/Music" leaves "/Music", whose leading slash must go: joining an absolute path
        // would replace home instead of extending it.
        if (value.starts_with("$HOME")) return home / fs::path(value.substr(5)).relative_path();
        return value;
    }
    return home / "Music";
}
}  // namespace

bool AudioFolder::IsAudioName(const std::string& name) {
    const std::string ext = Lower(fs::path(name).extension().string());
    return ext == ".mp3" || ext == ".ogg" || ext == ".oga" || ext == ".flac" || ext == ".wav";
}

std::vector<AudioFolder::Entry> AudioFolder::List(const fs::path& folder, std::string& problem) {
    std::vector<Entry> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        problem = ec.message();
        return entries;
    }
    // The cut comes before the sort, so in a larger folder the directory's own order decides which
    // entries stay.
    for (; it != fs::directory_iterator() && entries.size() < kMaxEntries; it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        // An entry whose kind cannot be read sets its own error code and is left out, without
        // ending the walk. Links are followed, so a link to a folder counts as a folder.
        std::error_code kind;
        if (it->is_directory(kind))
            entries.push_back({name, true});
        else if (it->is_regular_file(kind) && IsAudioName(name))
            entries.push_back({name, false});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.folder != b.folder) return a.folder;
        return Lower(a.name) < Lower(b.name);
    });
    return entries;
}

fs::path AudioFolder::Start() {
    const fs::path home = Home();
    std::error_code ec;
    if (const fs::path music = MusicDir(home); fs::is_directory(music, ec)) return music;
    return fs::is_directory(home, ec) ? home : fs::path("/");
}

}  // namespace tw
