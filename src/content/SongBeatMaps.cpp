/*
 * Answers a request for a song's beat map from the cheapest source that has one. For looks in the
 * session's table first, then has DoRead try the shipped file and the kept file, and only then has
 * Analyse work the map out from the audio DoAudio finds. What comes out goes into the table, even
 * when it is "no beat", so a song is worked through once per session. The pointers handed out
 * point into that table.
 */
#include "content/SongBeatMaps.h"

#include <system_error>

#include "content/Downloads.h"
#include "foundation/GameSession.h"
#include "platform/DataFolderFile.h"
#include "platform/DurableFile.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/BeatAnalysis.h"

namespace fs = std::filesystem;

namespace {
// The maps the game session has read, by song file.
struct ReadMaps {
    // An entry holding nullopt means the song was analysed and gave no map; a song without an
    // entry has not been settled yet.
    std::map<std::string, std::optional<tw::BeatMap>> maps;
};
}  // namespace

std::map<std::string, std::optional<tw::BeatMap>>& SongBeatMaps::Maps() {
    return GameSession::Current().Part<ReadMaps>().maps;
}

// Pointers returned earlier by For dangle after this.
void SongBeatMaps::Clear() { Maps().clear(); }

fs::path SongBeatMaps::KeptPath(const std::string& songFile) {
    return fs::path(Downloads::GetLocalFullSongPath(songFile)).parent_path() / tw::BeatMap::FileNameFor(songFile);
}

// A file that cannot be read yields nothing without a log line, since For tries places where a map
// may simply not exist. Only a file that is there but does not parse is logged. Either way For
// moves on to its next source.
std::optional<tw::BeatMap> SongBeatMaps::DoRead(const fs::path& file) {
    const tw::DataFolderFile::Contents contents = tw::DataFolderFile::Read(file);
    if (!contents.Ok()) return std::nullopt;
    std::string problem;
    std::optional<tw::BeatMap> map = tw::BeatMap::FromJson(contents.bytes, problem);
    if (!map) tw::Log::Warning("[SongBeatMaps] Read(): " + file.filename().string() + " refused: " + problem);
    return map;
}

fs::path SongBeatMaps::DoAudio(const std::string& songFile) {
    const fs::path builtIn =
        tw::Resources::AssetRoot() / "Sounds" / "Music" / (songFile + Downloads::song_file_extension);
    std::error_code ec;
    if (fs::is_regular_file(builtIn, ec)) return builtIn;
    const fs::path downloaded = Downloads::GetLocalFullSongPath(songFile);
    return fs::is_regular_file(downloaded, ec) ? downloaded : fs::path();
}

std::optional<tw::BeatMap> SongBeatMaps::Analyse(const std::string& songFile, const fs::path& audio) {
    std::string problem;
    std::optional<tw::BeatMap> map = tw::BeatAnalysis::OfOggFile(audio, problem);
    if (!map) {
        tw::Log::Warning("[SongBeatMaps] Analyse(): " + songFile + ": " + problem);
        return std::nullopt;
    }
    // Built-in songs are kept here too, not beside their shipped audio. A failure to create the
    // folder is not checked, because the write after it then fails and is logged. The map is
    // returned even when it was not kept; the cost is another analysis in a later session.
    const fs::path kept = KeptPath(songFile);
    std::error_code ec;
    fs::create_directories(kept.parent_path(), ec);
    if (const tw::DurableFile::Result written = tw::DurableFile::Replace(kept, map->ToJson()); !written)
        tw::Log::Warning("[SongBeatMaps] Analyse(): " + kept.filename().string() + " not kept: " + written.Reason());
    return map;
}

const tw::BeatMap* SongBeatMaps::For(const std::string& songFile) {
    if (!Downloads::IsPlainFileName(songFile)) return nullptr;
    auto& maps = Maps();
    auto found = maps.find(songFile);
    if (found == maps.end()) {
        std::optional<tw::BeatMap> map =
            DoRead(tw::Resources::AssetRoot() / "Sounds" / "Music" / tw::BeatMap::FileNameFor(songFile));
        if (!map) map = DoRead(KeptPath(songFile));
        if (!map) {
            // A song not yet downloaded is looked for again once it is.
            const fs::path audio = DoAudio(songFile);
            if (audio.empty()) return nullptr;
            map = Analyse(songFile, audio);
        }
        // A std::map does not move its entries when others are added, so a pointer given out for
        // one song survives later lookups of other songs.
        found = maps.emplace(songFile, std::move(map)).first;
    }
    return found->second ? &*found->second : nullptr;
}
