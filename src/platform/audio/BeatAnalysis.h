#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/BeatMap.h"

namespace tw {

// Finds the beat map of audio nobody wrote one for, with aubio: the tempo and the beats
// from its beat tracker, laid on the steady grid through them when the song keeps one
// tempo (every fourth beat from the first taken as a downbeat, since the tracker does not
// tell bars), and sections from the level and the onsets of each bar:
// a new section begins where a bar's loudness or onset rate leaves the running section's.
class BeatAnalysis {
public:
    // False in a build without aubio (the browser's): songs there bring their map.
    static bool Available();
    // The map of mono samples at `sampleRate`; nothing, with `problem`, for audio too short
    // or too quiet to hold a beat.
    static std::optional<BeatMap> OfSamples(std::span<const float> mono, int sampleRate, std::string& problem);
    // The same for an Ogg Vorbis file, decoded and mixed down first.
    static std::optional<BeatMap> OfOggFile(const std::filesystem::path& file, std::string& problem);

private:
    struct Bar {
        double start = 0, level = 0, onsetRate = 0;
    };
    static void FitGrid(BeatMap& map);
    static void FindSections(BeatMap& map, std::span<const float> mono, int sampleRate, std::span<const double> onsets);
};

}  // namespace tw
