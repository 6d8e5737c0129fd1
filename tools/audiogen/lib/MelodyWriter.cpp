/*
 * Composes a phrase by drawing a rhythm beat by beat, walking a pitch line over those onsets, and
 * then copying and re-ending the result. Pitches are scale indices kept near a centre, pulled
 * along a contour chosen once per phrase. The random generator runs on between calls, so
 * successive phrases differ, while the same seed and the same calls repeat exactly. Note lengths
 * stay zero until the whole phrase is assembled, because they depend on the note that follows.
 */
#include "MelodyWriter.h"

#include "Tempo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace audiogen {
namespace {

constexpr int kMotifSteps = 2 * Tempo::kStepsPerBar;
constexpr int kLongestNote = 8;
constexpr int kBelowCentre = 5;  // the line's range around its centre, in scale steps
constexpr int kAboveCentre = 6;
// A beat short of the full eight bars: 128 - 4 = 124.
constexpr int kPhraseEnd = MelodyWriter::kPhraseBars * Tempo::kStepsPerBar - 4;

// One beat of rhythm: 'x' starts a note on that sixteenth.
struct BeatCell {
    std::string_view hits;
    double sparseWeight;
    double busyWeight;
};

// The plain "x..." cell must stay first, since WriteOnsets boosts it by index 0.
constexpr std::array<BeatCell, 8> kCells{{
    {"x...", 3.0, 0.6},
    {"x.x.", 2.0, 2.6},
    {"x..x", 1.0, 1.8},
    {"..x.", 0.6, 0.6},
    {"x.xx", 0.0, 1.5},
    {"xxx.", 0.0, 1.0},
    {"xxxx", 0.0, 0.5},
    {"....", 0.8, 0.0},
}};

constexpr std::array<int, 7> kMoves{-3, -2, -1, 0, 1, 2, 3};
// Paired with kMoves by position. The weights need not add up to 1, as PickWeighted scales by
// their total.
constexpr std::array<double, 7> kMoveWeights{0.05, 0.14, 0.3, 0.08, 0.3, 0.14, 0.05};

}  // namespace

MelodyWriter::MelodyWriter(std::uint64_t seed, int degreesPerOctave) : _random(seed), _degrees(degreesPerOctave) {
    if (degreesPerOctave < 5) {
        throw std::invalid_argument("a melody scale needs at least five degrees");
    }
}

std::vector<int> MelodyWriter::WriteOnsets(int firstBeat, int endBeat, double density) {
    std::vector<int> onsets;
    for (int beat = firstBeat; beat < endBeat; ++beat) {
        std::array<double, kCells.size()> weights{};
        for (std::size_t i = 0; i < kCells.size(); ++i) {
            // The motif must begin on its first beat, which also guarantees that it has at least
            // one note.
            const bool opensMotif = beat == 0 && kCells[i].hits[0] != 'x';
            const bool closesMotif = beat == endBeat - 1 && kCells[i].hits != "x..." && kCells[i].hits != "....";
            // Blends the two columns: at density 0.5, "x.x." weighs 2.0 * 0.5 + 2.6 * 0.5 = 2.3.
            const double weight = kCells[i].sparseWeight * (1.0 - density) + kCells[i].busyWeight * density;
            weights[i] = (opensMotif || closesMotif) ? 0.0 : weight;
        }
        if (beat == endBeat - 1 && endBeat - firstBeat > 1) {
            weights[0] += 0.5;  // a breath or a held note closes the line
        }
        const std::string_view hits = kCells[_random.PickWeighted(weights)].hits;
        for (int s = 0; s < Tempo::kStepsPerBeat; ++s) {
            if (hits[static_cast<std::size_t>(s)] == 'x') {
                onsets.push_back(beat * Tempo::kStepsPerBeat + s);
            }
        }
    }
    return onsets;
}

// Results stay between -3 and 3, inside the line's range. Falling, for example, runs from 3 at the
// start to -2 at the end.
int MelodyWriter::ContourOffset(double progress) const {
    constexpr double pi = 3.14159265358979323846;
    switch (_contour) {
    case Contour::Arch: return static_cast<int>(std::lround(3.0 * std::sin(pi * progress)));
    case Contour::Falling: return static_cast<int>(std::lround(3.0 - 5.0 * progress));
    case Contour::Rising: return static_cast<int>(std::lround(-2.0 + 5.0 * progress));
    case Contour::Valley: return static_cast<int>(std::lround(-3.0 * std::sin(pi * progress)));
    }
    return 0;
}

int MelodyWriter::NextIndex(int current, int target, int centre) {
    std::array<double, kMoves.size()> weights = kMoveWeights;
    const int distance = current - target;
    for (std::size_t i = 0; i < kMoves.size(); ++i) {
        const bool towardTarget = (distance > 1 && kMoves[i] < 0) || (distance < -1 && kMoves[i] > 0);
        if (towardTarget) {
            // The pull grows with distance: three steps above the target, the downward moves weigh
            // 3.4 times as much. Within one step of it there is no pull.
            weights[i] *= 1.0 + 0.8 * std::abs(distance);
        }
        if (std::abs(_lastMove) == 1 && kMoves[i] == -_lastMove) {
            weights[i] *= 0.4;  // fewer zig-zags between two neighbouring notes
        }
    }
    int move = kMoves[_random.PickWeighted(weights)];
    if (std::abs(_lastMove) >= 2 && _random.Chance(0.7)) {
        move = _lastMove > 0 ? -1 : 1;  // a leap is answered by a step back
    }
    _lastMove = move;
    return std::clamp(current + move, centre - kBelowCentre, centre + kAboveCentre);
}

void MelodyWriter::AppendWalk(std::vector<MelodyNote>& notes, const std::vector<int>& onsets, int centre) {
    for (std::size_t i = 0; i < onsets.size(); ++i) {
        // The remainder gives the answer's notes the same place on the contour as the motif's:
        // step 52 counts as step 20, a progress of 0.625.
        const int target = centre + ContourOffset(static_cast<double>(onsets[i] % kMotifSteps) / kMotifSteps);
        // The first note lands on the contour itself; later ones walk on from the last note
        // already in the list, even a copied one.
        const int index = notes.empty() ? target : NextIndex(notes.back().scaleIndex, target, centre);
        notes.push_back({onsets[i], 0, index});
    }
}

// Tries the degree in octaves on both sides and, on a tie, keeps the lower one. With seven
// degrees, centre 7 and near 9, degree 4 can be 4 or 11 within the range 2 to 13, and 11 wins. If
// no candidate is in range the result is 0.
int MelodyWriter::NearestIndexOfDegree(int near, int degree, int centre) const {
    int best = 0;
    int bestDistance = 1000;
    for (int candidate = degree - 4 * _degrees; candidate <= degree + 4 * _degrees; candidate += _degrees) {
        const bool inRange = candidate >= centre - kBelowCentre && candidate <= centre + kAboveCentre;
        if (inRange && std::abs(candidate - near) < bestDistance) {
            best = candidate;
            bestDistance = std::abs(candidate - near);
        }
    }
    return best;
}

std::vector<MelodyNote> MelodyWriter::Shifted(const std::vector<MelodyNote>& notes, int beforeStep, int offset) {
    std::vector<MelodyNote> copy;
    for (const MelodyNote& note : notes) {
        if (note.step < beforeStep) {
            copy.push_back({note.step + offset, 0, note.scaleIndex});
        }
    }
    return copy;
}

// Each note lasts until the next one starts, but no longer than kLongestNote, so the notes must be
// in ascending step order. The closing note at step 112 has 12 steps before kPhraseEnd and is cut
// to 8.
void MelodyWriter::SetLengths(std::vector<MelodyNote>& notes, int endStep) {
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const int next = i + 1 < notes.size() ? notes[i + 1].step : endStep;
        notes[i].length = std::clamp(next - notes[i].step, 1, kLongestNote);
    }
}

std::vector<MelodyNote> MelodyWriter::WritePhrase(double density, int centre) {
    _lastMove = 0;
    // The bounds must match the four Contour values.
    _contour = static_cast<Contour>(_random.NextInt(0, 3));
    std::vector<MelodyNote> motif;
    AppendWalk(motif, WriteOnsets(0, 8, density), centre);

    // Answer: the motif's first five beats, then a new ending that settles on the fifth.
    std::vector<MelodyNote> answer = Shifted(motif, 5 * Tempo::kStepsPerBeat, kMotifSteps);
    // Beats 5 to 7 replace the part of the motif that was not copied. They may all come up as
    // rests, leaving this list empty.
    std::vector<int> answerEnding = WriteOnsets(5, 8, density);
    for (int& onset : answerEnding) {
        onset += kMotifSteps;
    }
    AppendWalk(answer, answerEnding, centre);
    // Degrees count from the tonic as 0, so the fifth is 4 in a seven-note scale and 3 in the
    // common pentatonics.
    const int fifth = _degrees == 7 ? 4 : 3;
    // Without new notes, back() would be a note copied from the motif, which should keep its
    // pitch.
    if (!answerEnding.empty()) {
        answer.back().scaleIndex = NearestIndexOfDegree(answer.back().scaleIndex, fifth, centre);
    }

    // Closing line: the motif's first bar, then the tonic held to the end of the phrase.
    std::vector<MelodyNote> closing = Shifted(motif, Tempo::kStepsPerBar, 3 * kMotifSteps);
    const int lastIndex = closing.empty() ? centre : closing.back().scaleIndex;
    closing.push_back({7 * Tempo::kStepsPerBar, 0, NearestIndexOfDegree(lastIndex, 0, centre)});

    // Parts are joined in time order, starting at steps 0, 32, 64 and 96, as SetLengths requires.
    std::vector<MelodyNote> phrase = motif;
    phrase.insert(phrase.end(), answer.begin(), answer.end());
    for (const MelodyNote& note : Shifted(motif, kMotifSteps, 2 * kMotifSteps)) {
        phrase.push_back(note);
    }
    phrase.insert(phrase.end(), closing.begin(), closing.end());
    SetLengths(phrase, kPhraseEnd);
    return phrase;
}

}  // namespace audiogen
