#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/audio/BeatMap.h"

// The beat map of each song, by its file name (the music table's FileName): the one
// shipped beside a built-in song (assets/Sounds/Music/<file>.beats.json), else the one
// kept in the data folder beside a downloaded song (songs/<file>.beats.json). A song with
// neither, or with one that does not read, is analysed once (BeatAnalysis) and the result
// kept there, so the next run reads it. Maps read are kept for the run.
class SongBeatMaps {
public:
    // The song's map; null when the song's audio is not on the device or holds no beat.
    static const tw::BeatMap* For(const std::string& songFile);
    // Where a map found by analysis, or downloaded, is kept.
    static std::filesystem::path KeptPath(const std::string& songFile);
    // Forgets the maps read (a test's fresh start).
    static void Clear();
    // Forgets one song's map (the player's song deleted, its name free for the next).
    static void Forget(const std::string& songFile);

private:
    static std::optional<tw::BeatMap> DoRead(const std::filesystem::path& file);
    // The song's audio on the device: built in, else downloaded; empty when neither.
    static std::filesystem::path DoAudio(const std::string& songFile);
    static std::optional<tw::BeatMap> Analyse(const std::string& songFile, const std::filesystem::path& audio);
    static std::map<std::string, std::optional<tw::BeatMap>>& Maps();
};
