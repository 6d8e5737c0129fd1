#pragma once

#include <span>
#include <string>

namespace audiogen {

enum class ScaleKind {
    Major,
    Minor,
    Dorian,
    Lydian,
    HarmonicMinor,
    MajorPentatonic,
    Mixolydian,
    Phrygian,
    MinorPentatonic,
    Blues
};

// A tonic and a scale. Melodies are written as scale indices: index 0 is the tonic between F#3 and F4,
// each step moves one scale degree, and a whole scale length moves an octave.
class MusicalKey {
public:
    MusicalKey(int tonicPitchClass, ScaleKind scale);

    int TonicPitchClass() const { return _tonic; }
    int DegreesPerOctave() const;
    // Whether the scale's third is minor: the closing chord is then a minor one.
    bool HasMinorThird() const;
    int MidiAt(int scaleIndex) const;
    // "F# minor", "Ab lydian".
    std::string Name() const;

private:
    std::span<const int> Intervals() const;

    int _tonic;
    ScaleKind _scale;
};

// Equal temperament, A4 (MIDI 69) = 440 Hz.
double FrequencyOfMidi(int midi);

}  // namespace audiogen
