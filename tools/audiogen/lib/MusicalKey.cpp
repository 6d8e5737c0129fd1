/*
 * Turns scale indices into MIDI notes and MIDI notes into frequencies, and spells out key names.
 * Intervals() picks the table of semitone offsets for the scale, and the degree count, the
 * minor-third test and the note lookup all read from it. A new scale therefore needs a table, a
 * case in Intervals() and a case in Name().
 */
#include "MusicalKey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace audiogen {
namespace {

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kLydian{0, 2, 4, 6, 7, 9, 11};
constexpr std::array<int, 7> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};
constexpr std::array<int, 5> kMajorPentatonic{0, 2, 4, 7, 9};
constexpr std::array<int, 7> kMixolydian{0, 2, 4, 5, 7, 9, 10};
constexpr std::array<int, 7> kPhrygian{0, 1, 3, 5, 7, 8, 10};
constexpr std::array<int, 5> kMinorPentatonic{0, 3, 5, 7, 10};
constexpr std::array<int, 6> kBlues{0, 3, 5, 6, 7, 10};

constexpr std::array<const char*, 12> kPitchNames{"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};

// Rounds down rather than toward zero, for a positive divisor, so indices below the tonic fall in
// the octave beneath: -1 over 7 gives -1, not 0.
int FloorDiv(int value, int divisor) {
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

MusicalKey::MusicalKey(int tonicPitchClass, ScaleKind scale) : _tonic(tonicPitchClass), _scale(scale) {
    // Name() indexes kPitchNames with the tonic, so the range is enforced here.
    if (tonicPitchClass < 0 || tonicPitchClass > 11) {
        throw std::invalid_argument("tonic pitch class must be 0..11");
    }
}

// The returned span views a namespace-scope constant, so it stays valid after the call.
std::span<const int> MusicalKey::Intervals() const {
    switch (_scale) {
    case ScaleKind::Major: return kMajor;
    case ScaleKind::Minor: return kMinor;
    case ScaleKind::Dorian: return kDorian;
    case ScaleKind::Lydian: return kLydian;
    case ScaleKind::HarmonicMinor: return kHarmonicMinor;
    case ScaleKind::MajorPentatonic: return kMajorPentatonic;
    case ScaleKind::Mixolydian: return kMixolydian;
    case ScaleKind::Phrygian: return kPhrygian;
    case ScaleKind::MinorPentatonic: return kMinorPentatonic;
    case ScaleKind::Blues: return kBlues;
    }
    throw std::logic_error("unknown scale");
}

int MusicalKey::DegreesPerOctave() const { return static_cast<int>(Intervals().size()); }

bool MusicalKey::HasMinorThird() const {
    const std::span<const int> intervals = Intervals();
    // Enough as a test because no table holds both 3 and 4.
    return std::find(intervals.begin(), intervals.end(), 3) != intervals.end();
}

int MusicalKey::MidiAt(int scaleIndex) const {
    const int degrees = DegreesPerOctave();
    const int octave = FloorDiv(scaleIndex, degrees);
    // Flooring keeps the degree within the table. In C major, index -1 gives octave -1 and degree
    // 6, so 60 - 12 + 11 = 59.
    const int degree = scaleIndex - octave * degrees;
    // Tonics above F drop an octave: F (5) gives 65, F# (6) gives 54.
    const int tonicMidi = 60 + _tonic - (_tonic > 5 ? 12 : 0);
    return tonicMidi + 12 * octave + Intervals()[static_cast<std::size_t>(degree)];
}

std::string MusicalKey::Name() const {
    const char* mode = "";
    switch (_scale) {
    case ScaleKind::Major: mode = "major"; break;
    case ScaleKind::Minor: mode = "minor"; break;
    case ScaleKind::Dorian: mode = "dorian"; break;
    case ScaleKind::Lydian: mode = "lydian"; break;
    case ScaleKind::HarmonicMinor: mode = "harmonic minor"; break;
    case ScaleKind::MajorPentatonic: mode = "major pentatonic"; break;
    case ScaleKind::Mixolydian: mode = "mixolydian"; break;
    case ScaleKind::Phrygian: mode = "phrygian"; break;
    case ScaleKind::MinorPentatonic: mode = "minor pentatonic"; break;
    case ScaleKind::Blues: mode = "blues"; break;
    }
    return std::string(kPitchNames[static_cast<std::size_t>(_tonic)]) + " " + mode;
}

double FrequencyOfMidi(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace audiogen
