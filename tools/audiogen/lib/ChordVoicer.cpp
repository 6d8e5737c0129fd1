/*
 * Tries each inversion of a chord in each octave of the register, stacks the remaining notes as
 * tightly as possible above the bass, and keeps the voicing whose average pitch lies nearest the
 * reference. The winner's average becomes the reference for the following call, so chords must be
 * passed in playing order. The first chord is measured from the middle of the register.
 */
#include "ChordVoicer.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace audiogen {

ChordVoicer::ChordVoicer(int lowMidi, int highMidi)
    : _low(lowMidi), _high(highMidi), _centre((lowMidi + highMidi) / 2.0) {
    if (highMidi - lowMidi < 12) {
        throw std::invalid_argument("a voicing register needs at least an octave");
    }
}

std::vector<int> ChordVoicer::Next(const Chord& chord) {
    const std::vector<int> pitchClasses = chord.PitchClasses();
    std::vector<int> best;
    double bestDistance = std::numeric_limits<double>::max();
    for (std::size_t inversion = 0; inversion < pitchClasses.size(); ++inversion) {
        for (int bass = _low; bass < _low + 12; ++bass) {
            if (bass % 12 != pitchClasses[inversion]) {
                continue;
            }
            for (int shift = 0; bass + shift <= _high; shift += 12) {
                std::vector<int> voicing{bass + shift};
                for (std::size_t k = 1; k < pitchClasses.size(); ++k) {
                    const int pitchClass = pitchClasses[(inversion + k) % pitchClasses.size()];
                    // Starting one above the last note keeps the voicing strictly ascending: from
                    // 60, pitch class 4 is found at 64, then pitch class 7 at 67.
                    int note = voicing.back() + 1;
                    while (note % 12 != pitchClass) {
                        ++note;
                    }
                    voicing.push_back(note);
                }
                if (voicing.back() > _high) {
                    continue;
                }
                const double centre = std::accumulate(voicing.begin(), voicing.end(), 0.0) / voicing.size();
                const double distance = std::abs(centre - _centre);
                // On a tie the voicing found first stays.
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = voicing;
                }
            }
        }
    }
    if (best.empty()) {
        throw std::logic_error("chord does not fit the voicing register");
    }
    _centre = std::accumulate(best.begin(), best.end(), 0.0) / best.size();
    return best;
}

}  // namespace audiogen
