/*
 * Parses Roman numerals into chords and answers which notes belong to them, clash with them or lie
 * nearest. A chord is only a root pitch class and a quality; PitchClasses spells it out modulo 12,
 * and the note queries build on that, so octaves do not matter to membership. Malformed numerals
 * and empty progressions throw std::invalid_argument.
 */
#include "Chord.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string>

namespace audiogen {
namespace {

// The remainder of a negative number is negative in C++, so 12 is added: -1 becomes 11.
int PitchClassOf(int midi) { return ((midi % 12) + 12) % 12; }

// Semitones of the major-scale degrees I..VII above the tonic.
constexpr std::array<int, 7> kDegreeSemitones{0, 2, 4, 5, 7, 9, 11};
// Matched as prefixes in this order, so a longer numeral must come before its own beginning: "vii"
// before "vi" before "v". The degrees below are paired by index and must be reordered along with
// it.
constexpr std::array<std::string_view, 7> kNumerals{"vii", "vi", "iv", "v", "iii", "ii", "i"};
constexpr std::array<int, 7> kNumeralDegrees{6, 5, 3, 4, 2, 1, 0};

}  // namespace

Chord::Chord(int rootPitchClass, ChordQuality quality) : _root(PitchClassOf(rootPitchClass)), _quality(quality) {}

// For example, "bVII" on tonic 0 gives offset -1 and degree 6, so the root is 11 - 1 = 10, with
// major quality from the capital letters.
Chord Chord::FromRoman(std::string_view numeral, int tonicPitchClass) {
    std::string_view rest = numeral;
    int offset = 0;
    if (rest.starts_with('b')) {
        offset = -1;
        rest.remove_prefix(1);
    }
    if (rest.empty()) {
        throw std::invalid_argument("empty chord numeral");
    }
    const bool upper = std::isupper(static_cast<unsigned char>(rest.front())) != 0;
    std::string lowered(rest);
    for (char& c : lowered) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (std::size_t i = 0; i < kNumerals.size(); ++i) {
        if (!std::string_view(lowered).starts_with(kNumerals[i])) {
            continue;
        }
        // Cut from the text in its original case, so "maj7" must be written in lower case. After a
        // lower-case numeral it is refused as an unknown suffix.
        const std::string_view suffix = rest.substr(kNumerals[i].size());
        ChordQuality quality = upper ? ChordQuality::Major : ChordQuality::Minor;
        if (suffix == "7") {
            quality = upper ? ChordQuality::Dominant7 : ChordQuality::Minor7;
        } else if (suffix == "maj7" && upper) {
            quality = ChordQuality::Major7;
        } else if (!suffix.empty()) {
            throw std::invalid_argument("unknown chord suffix in " + std::string(numeral));
        }
        const int degree = kNumeralDegrees[i];
        return Chord(tonicPitchClass + kDegreeSemitones[static_cast<std::size_t>(degree)] + offset, quality);
    }
    throw std::invalid_argument("unknown chord numeral " + std::string(numeral));
}

std::vector<Chord> Chord::Progression(std::string_view numerals, int tonicPitchClass) {
    std::vector<Chord> chords;
    std::size_t position = 0;
    while (position < numerals.size()) {
        // The last numeral has no space after it; find then gives npos, which min turns into the
        // end of the text. Repeated spaces give empty pieces that are skipped.
        const std::size_t end = std::min(numerals.find(' ', position), numerals.size());
        if (end > position) {
            chords.push_back(FromRoman(numerals.substr(position, end - position), tonicPitchClass));
        }
        position = end + 1;
    }
    if (chords.empty()) {
        throw std::invalid_argument("empty chord progression");
    }
    return chords;
}

std::vector<int> Chord::PitchClasses() const {
    std::vector<int> intervals;
    switch (_quality) {
    case ChordQuality::Major: intervals = {0, 4, 7}; break;
    case ChordQuality::Minor: intervals = {0, 3, 7}; break;
    case ChordQuality::Major7: intervals = {0, 4, 7, 11}; break;
    case ChordQuality::Minor7: intervals = {0, 3, 7, 10}; break;
    case ChordQuality::Dominant7: intervals = {0, 4, 7, 10}; break;
    }
    for (int& interval : intervals) {
        // Wrapping keeps the root first but not the order ascending: G major gives 7, 11, 2.
        interval = PitchClassOf(_root + interval);
    }
    return intervals;
}

bool Chord::Contains(int midi) const {
    for (int pitchClass : PitchClasses()) {
        if (pitchClass == PitchClassOf(midi)) {
            return true;
        }
    }
    return false;
}

// A clash is a semitone away from a chord tone without being one. Against C major, F (65) clashes
// with E, while D (62) does not.
bool Chord::Clashes(int midi) const { return !Contains(midi) && (Contains(midi - 1) || Contains(midi + 1)); }

int Chord::ToneAtOrBelow(int midi) const {
    // Ends within an octave, because chord tones repeat every 12 notes.
    while (!Contains(midi)) {
        --midi;
    }
    return midi;
}

int Chord::ToneAtOrAbove(int midi) const {
    while (!Contains(midi)) {
        ++midi;
    }
    return midi;
}

// Adds the upward distance of 0 to 11 to the next root: for root 9 and lowMidi 40 it is 5, giving
// 45.
int Chord::RootAtOrAbove(int lowMidi) const { return lowMidi + PitchClassOf(_root - lowMidi); }

}  // namespace audiogen
