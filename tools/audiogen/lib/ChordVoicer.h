#pragma once

#include "Chord.h"

#include <vector>

namespace audiogen {

// Chooses close-position voicings inside a register so that each chord moves as little as possible from the
// one before it, the way a keyboard player would voice a progression.
class ChordVoicer {
public:
    ChordVoicer(int lowMidi, int highMidi);

    // Ascending MIDI notes of the chord, all inside [low, high].
    std::vector<int> Next(const Chord& chord);

private:
    int _low;
    int _high;
    double _centre;
};

}  // namespace audiogen
