#pragma once

#include <string_view>
#include <vector>

namespace audiogen {

enum class ChordQuality { Major, Minor, Major7, Minor7, Dominant7 };

// A chord by root pitch class and quality, with the tests a melody needs to sit on it.
class Chord {
public:
    Chord(int rootPitchClass, ChordQuality quality);

    // A Roman numeral relative to the tonic: "I".."VII" major, "i".."vii" minor, a leading "b" lowers the
    // root a semitone, a trailing "7" adds the seventh (dominant on a major chord), "maj7" the major seventh.
    static Chord FromRoman(std::string_view numeral, int tonicPitchClass);
    // Space-separated numerals, e.g. "i bVII bVI bVII".
    static std::vector<Chord> Progression(std::string_view numerals, int tonicPitchClass);

    std::vector<int> PitchClasses() const;  // root first

    bool Contains(int midi) const;
    // True for a non-chord tone a semitone away from a chord tone: it rubs if held.
    bool Clashes(int midi) const;
    int ToneAtOrBelow(int midi) const;
    int ToneAtOrAbove(int midi) const;
    // The lowest root at or above lowMidi.
    int RootAtOrAbove(int lowMidi) const;

private:
    int _root;
    ChordQuality _quality;
};

}  // namespace audiogen
