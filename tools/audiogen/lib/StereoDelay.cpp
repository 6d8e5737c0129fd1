/*
 * Runs two circular delay lines that feed each other, so an echo alternates between the sides. The
 * lines are local to Process, so each call starts from silence.
 */
#include "StereoDelay.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace audiogen {
namespace {

constexpr float kToneKeep = 0.6f;  // one-pole low-pass in the feedback path

}  // namespace

StereoDelay::StereoDelay(double delaySeconds, float feedback)
    : _delayFrames(static_cast<std::size_t>(std::lround(delaySeconds * kSampleRate))), _feedback(feedback) {
    // A delay of zero frames would leave no buffer to index, and a feedback of 1 or more could
    // keep echoes from dying away.
    if (_delayFrames == 0 || feedback < 0.0f || feedback >= 1.0f) {
        throw std::invalid_argument("delay needs a positive time and a feedback below 1");
    }
}

AudioBuffer StereoDelay::Process(const AudioBuffer& input) const {
    AudioBuffer output(2, input.Frames(), input.SampleRate());
    std::vector<float> leftLine(_delayFrames, 0.0f);
    std::vector<float> rightLine(_delayFrames, 0.0f);
    auto inLeft = input.Channel(0);
    auto inRight = input.Channel(input.Channels() > 1 ? 1 : 0);
    auto outLeft = output.Channel(0);
    auto outRight = output.Channel(1);
    float leftTone = 0.0f;
    float rightTone = 0.0f;
    std::size_t position = 0;
    for (std::size_t i = 0; i < input.Frames(); ++i) {
        const float fromLeft = leftLine[position];
        const float fromRight = rightLine[position];
        leftTone = fromRight * kToneKeep + leftTone * (1.0f - kToneKeep);
        rightTone = fromLeft * kToneKeep + rightTone * (1.0f - kToneKeep);
        // Input enters only the left line, as a mono sum. With feedback 0.5, an impulse of 1 on
        // both sides returns on the left at full level after one delay, then on the right at 0.6 *
        // 0.5 = 0.3 after two.
        leftLine[position] = 0.5f * (inLeft[i] + inRight[i]) + leftTone * _feedback;
        rightLine[position] = rightTone * _feedback;
        outLeft[i] = fromLeft;
        outRight[i] = fromRight;
        position = (position + 1) % _delayFrames;
    }
    return output;
}

}  // namespace audiogen
