/*
 * Stores samples per channel and offers the steps of a mix: adding panned mono samples, adding
 * entire buffers, scaling, measuring the peak and fading the ends. The constructors settle the
 * shape that the loops rely on, with at least one channel and equal lengths. The frame count is
 * kept beside the samples and does not change afterwards.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace audiogen {

// Maps -1..1 to an angle of 0..pi/2. The squares of cosine and sine add up to 1, so the power
// stays the same across the range; the centre gives about 0.707 on both sides.
PanGains PanGains::For(float pan) {
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

AudioBuffer::AudioBuffer(int channels, std::size_t frames, int sampleRate)
    : _channels(static_cast<std::size_t>(channels), std::vector<float>(frames, 0.0f)),
      _frames(frames),
      _sampleRate(sampleRate) {
    if (channels < 1 || sampleRate < 1) {
        throw std::invalid_argument("audio buffer needs at least one channel and a positive sample rate");
    }
}

// The frame count is read from _channels, not from the parameter, which has been moved from by
// then. This depends on _channels being declared before _frames.
AudioBuffer::AudioBuffer(std::vector<std::vector<float>> channels, int sampleRate)
    : _channels(std::move(channels)),
      _frames(_channels.empty() ? 0 : _channels.front().size()),
      _sampleRate(sampleRate) {
    if (_channels.empty() || sampleRate < 1) {
        throw std::invalid_argument("audio buffer needs at least one channel and a positive sample rate");
    }
    for (const auto& channel : _channels) {
        if (channel.size() != _frames) {
            throw std::invalid_argument("audio buffer channels differ in length");
        }
    }
}

double AudioBuffer::Seconds() const { return static_cast<double>(_frames) / _sampleRate; }

// The buffer must have two channels, as the indices are not checked here.
void AudioBuffer::AddStereo(std::size_t frame, float sample, PanGains pan) {
    if (frame >= _frames) {
        return;
    }
    _channels[0][frame] += sample * pan.left;
    _channels[1][frame] += sample * pan.right;
}

// Throws when channel counts or lengths differ. Sample rates are not compared, so matching them is
// up to the caller.
void AudioBuffer::AddScaled(const AudioBuffer& other, float gain) {
    if (other.Channels() != Channels() || other.Frames() != _frames) {
        throw std::invalid_argument("mixed audio buffers differ in shape");
    }
    for (std::size_t c = 0; c < _channels.size(); ++c) {
        const auto& source = other._channels[c];
        auto& target = _channels[c];
        for (std::size_t i = 0; i < _frames; ++i) {
            target[i] += source[i] * gain;
        }
    }
}

void AudioBuffer::Scale(float gain) {
    for (auto& channel : _channels) {
        for (float& sample : channel) {
            sample *= gain;
        }
    }
}

float AudioBuffer::Peak() const {
    float peak = 0.0f;
    for (const auto& channel : _channels) {
        for (float sample : channel) {
            peak = std::max(peak, std::abs(sample));
        }
    }
    return peak;
}

// Lengths beyond the buffer are cut to it, and a length of 0 leaves that end alone. A fade-in of 4
// frames uses the gains 0, 0.146, 0.5 and 0.854, with full level from frame 4. Where the two fades
// overlap, both gains apply.
void AudioBuffer::ApplyFades(std::size_t fadeInFrames, std::size_t fadeOutFrames) {
    fadeInFrames = std::min(fadeInFrames, _frames);
    fadeOutFrames = std::min(fadeOutFrames, _frames);
    for (auto& channel : _channels) {
        for (std::size_t i = 0; i < fadeInFrames; ++i) {
            channel[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeInFrames));
        }
        for (std::size_t i = 0; i < fadeOutFrames; ++i) {
            // Counts back from the end, so i = 0 is the last sample and gets gain 0.
            channel[_frames - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeOutFrames));
        }
    }
}

}  // namespace audiogen
