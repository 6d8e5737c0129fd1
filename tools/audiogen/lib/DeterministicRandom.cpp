/*
 * Steps a 64-bit state and scrambles it into bits, from which the other draws are derived. A draw
 * advances the shared state once, so adding, dropping or reordering calls changes what later calls
 * return.
 */
#include "DeterministicRandom.h"

#include <numeric>
#include <stdexcept>

namespace audiogen {

DeterministicRandom::DeterministicRandom(std::uint64_t seed) : _state(seed) {}

std::uint64_t DeterministicRandom::NextBits() {
    _state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = _state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The shift keeps 53 bits, as many as a double holds exactly, so the result cannot round up to 1.
double DeterministicRandom::NextUnit() { return static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0); }

float DeterministicRandom::NextBipolar() { return static_cast<float>(NextUnit() * 2.0 - 1.0); }

int DeterministicRandom::NextInt(int low, int highInclusive) {
    const auto span = static_cast<std::uint64_t>(highInclusive - low + 1);
    return low + static_cast<int>(NextBits() % span);
}

bool DeterministicRandom::Chance(double probability) { return NextUnit() < probability; }

std::size_t DeterministicRandom::PickWeighted(std::span<const double> weights) {
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    // Written as a negation so that a NaN total is rejected too.
    if (!(total > 0.0)) {
        throw std::invalid_argument("weighted pick needs a positive total weight");
    }
    double point = NextUnit() * total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        point -= weights[i];
        if (point < 0.0) {
            return i;
        }
    }
    // Rounding can leave point at or above zero after the last subtraction.
    return weights.size() - 1;
}

}  // namespace audiogen
