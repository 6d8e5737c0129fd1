/*
 * Computes the wet signal of a stereo room. Both inputs are summed to mono and fed to two Tanks,
 * whose slightly different delay lengths make the sides differ. The tanks are built anew in each
 * Process call, so no tail carries over, and a tail that outlasts the input is cut off.
 */
#include "Reverb.h"

#include <array>
#include <vector>

namespace audiogen {
namespace {

// Delay lengths in samples, all different so that the echoes seldom coincide. At 44100 Hz, 1116
// samples last about 25 ms.
constexpr std::array<std::size_t, 8> kCombLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllpassLengths{556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
constexpr float kInputGain = 0.015f;
constexpr float kWetGain = 3.0f;

class Comb {
public:
    Comb(std::size_t length, float feedback, float damping)
        : _buffer(length, 0.0f), _feedback(feedback), _damping(damping) {}

    // Returns what entered one buffer length ago. _store low-passes the feedback, so high
    // frequencies fade first. With damping 0 and feedback 0.84, an impulse of 1 returns as 1,
    // 0.84, then 0.7056.
    float Process(float input) {
        const float output = _buffer[_position];
        _store = output * (1.0f - _damping) + _store * _damping;
        _buffer[_position] = input + _store * _feedback;
        _position = (_position + 1) % _buffer.size();
        return output;
    }

private:
    std::vector<float> _buffer;
    float _feedback;
    float _damping;
    float _store = 0.0f;
    std::size_t _position = 0;
};

class Allpass {
public:
    explicit Allpass(std::size_t length) : _buffer(length, 0.0f) {}

    // An impulse of 1 comes out at once as -1, then as 1, 0.5 and 0.25 at intervals of one buffer
    // length, which thickens the echoes.
    float Process(float input) {
        const float delayed = _buffer[_position];
        _buffer[_position] = input + delayed * 0.5f;
        _position = (_position + 1) % _buffer.size();
        return delayed - input;
    }

private:
    std::vector<float> _buffer;
    std::size_t _position = 0;
};

class Tank {
public:
    Tank(std::size_t spread, float feedback, float damping) {
        for (std::size_t length : kCombLengths) {
            _combs.emplace_back(length + spread, feedback, damping);
        }
        for (std::size_t length : kAllpassLengths) {
            _allpasses.emplace_back(length + spread);
        }
    }

    float Process(float input) {
        float sum = 0.0f;
        for (Comb& comb : _combs) {
            sum += comb.Process(input);
        }
        for (Allpass& allpass : _allpasses) {
            sum = allpass.Process(sum);
        }
        return sum;
    }

private:
    std::vector<Comb> _combs;
    std::vector<Allpass> _allpasses;
};

}  // namespace

Reverb::Reverb(const ReverbSettings& settings) : _settings(settings) {}

AudioBuffer Reverb::Process(const AudioBuffer& input) const {
    // For a roomSize of 0 to 1 this gives 0.7 to 0.98. It must stay below 1 or the combs would
    // never die away.
    const float feedback = 0.7f + 0.28f * _settings.roomSize;
    const float damping = 0.4f * _settings.damping;
    Tank left(0, feedback, damping);
    Tank right(kStereoSpread, feedback, damping);
    AudioBuffer output(2, input.Frames(), input.SampleRate());
    auto inLeft = input.Channel(0);
    // A mono input is read twice, as both left and right.
    auto inRight = input.Channel(input.Channels() > 1 ? 1 : 0);
    auto outLeft = output.Channel(0);
    auto outRight = output.Channel(1);
    for (std::size_t i = 0; i < input.Frames(); ++i) {
        const float mono = (inLeft[i] + inRight[i]) * kInputGain;
        outLeft[i] = left.Process(mono) * kWetGain;
        outRight[i] = right.Process(mono) * kWetGain;
    }
    return output;
}

}  // namespace audiogen
