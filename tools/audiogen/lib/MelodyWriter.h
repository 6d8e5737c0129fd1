#pragma once

#include "DeterministicRandom.h"

#include <cstdint>
#include <vector>

namespace audiogen {

// A melody note on the sixteenth grid of a phrase, pitched as a scale index (see MusicalKey).
struct MelodyNote {
    int step;
    int length;
    int scaleIndex;
};

// Writes eight-bar phrases the way a songwriter builds a hook: a two-bar motif, an answer that reuses its
// start and ends open on the fifth, the motif again, and a closing line that lands on the tonic.
class MelodyWriter {
public:
    static constexpr int kPhraseBars = 8;

    MelodyWriter(std::uint64_t seed, int degreesPerOctave);

    // density 0..1 sets how busy the rhythm is; centre is the scale index the line moves around.
    std::vector<MelodyNote> WritePhrase(double density, int centre);

private:
    // The overall shape a motif follows across its two bars.
    enum class Contour { Arch, Falling, Rising, Valley };

    std::vector<int> WriteOnsets(int firstBeat, int endBeat, double density);
    void AppendWalk(std::vector<MelodyNote>& notes, const std::vector<int>& onsets, int centre);
    // Scale steps above the centre that the contour aims for at a point (0..1) of the motif.
    int ContourOffset(double progress) const;
    int NextIndex(int current, int target, int centre);
    // The index of that scale degree nearest to near, inside the line's range around centre.
    int NearestIndexOfDegree(int near, int degree, int centre) const;
    static std::vector<MelodyNote> Shifted(const std::vector<MelodyNote>& notes, int beforeStep, int offset);
    static void SetLengths(std::vector<MelodyNote>& notes, int endStep);

    DeterministicRandom _random;
    int _degrees;
    int _lastMove = 0;
    Contour _contour = Contour::Arch;
};

}  // namespace audiogen
