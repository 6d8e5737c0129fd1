#pragma once
#include <filesystem>
#include <vector>

// Songs made in the test, written as the player's own files would be: a beat the
// analysis can find (a kick on every beat at 120 a minute under a held chord), quiet for
// its first third and loud and busy (hi-hats between the beats) after, in WAV, FLAC and
// Ogg through libsndfile and MP3 through libmp3lame.
class SongFiles {
public:
    enum class Kind { Wav, Flac, Ogg, Mp3 };
    static constexpr int kRate = 44100;
    static constexpr double kTempo = 120;

    // Interleaved stereo frames of `seconds`; `silent` gives zeros of that length.
    static std::vector<float> Song(double seconds, bool silent = false);
    static void Write(const std::filesystem::path& file, Kind kind, const std::vector<float>& stereo);
    // A WAV of `seconds` at 8 kHz mono (a long file without a long wait).
    static void WriteLongWav(const std::filesystem::path& file, double seconds);
    // Overwrites the middle third of a file with bytes that are no audio at all.
    static void Damage(const std::filesystem::path& file);
};
