#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Where the beats of a song fall, kept beside the song as `<song>.beats.json`:
//
//   {"version": 1, "tempo": 112.0, "length": 98.0,
//    "beats": [0.0, 0.5357, ...],            seconds from the start, rising
//    "downbeats": [0, 4, 8, ...],            indices into "beats" of each bar's first beat, rising
//    "sections": [{"start": 0.0, "loudness": 0.62, "onset_rate": 5.1}, ...]}
//
// "tempo" is in beats a minute, "length" the song's seconds; a section runs from its
// "start" to the next one's, "loudness" is its level against the song's loudest section
// (0 to 1) and "onset_rate" the notes and hits that start in it a second. The songs the
// game makes write theirs when they are made; any other song is analysed (BeatAnalysis).
struct BeatMap {
    static constexpr int kVersion = 1;
    static constexpr const char* kFileSuffix = ".beats.json";
    // A beat map is small: twenty minutes at 400 beats a minute is 8000 beats.
    static constexpr std::size_t kMaxBytes = 256 * 1024;
    static constexpr std::size_t kMaxBeats = 8000;
    static constexpr std::size_t kMaxSections = 512;
    static constexpr double kMaxTempo = 400;
    static constexpr double kMaxLength = 3600;
    static constexpr double kMaxOnsetRate = 1000;

    struct Section {
        double start = 0;
        double loudness = 0;
        double onsetRate = 0;
    };

    double tempo = 0;
    double length = 0;
    std::vector<double> beats;
    std::vector<std::size_t> downbeats;
    std::vector<Section> sections;

    // The file's text.
    std::string ToJson() const;
    // A beat map read from outside text, or nothing with `problem` saying what is wrong:
    // every member must be there with its kind and within its range.
    static std::optional<BeatMap> FromJson(std::string_view text, std::string& problem);
    // The beat map's file name for a song's file name without its extension: "x" -> "x.beats.json".
    static std::string FileNameFor(std::string_view songStem);

    // The seconds from `time` to the nearest beat (0 without beats).
    double DistanceToBeat(double time) const;
    // The index of the last beat at or before `time`; nothing before the first.
    std::optional<std::size_t> BeatAtOrBefore(double time) const;
    bool IsDownbeat(std::size_t beat) const;
    // The section playing at `time` (the first before it starts); null without sections.
    const Section* SectionAt(double time) const;
    // The first problem of a map made in code, empty when it keeps every rule the reader holds.
    std::string Problem() const;
};

}  // namespace tw
