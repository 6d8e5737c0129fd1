#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace audiogen {

inline constexpr int kSampleRate = 44100;

// Gains of an equal-power pan position, from -1 (left) to +1 (right).
struct PanGains {
    float left;
    float right;

    static PanGains For(float pan);
};

// Planar float audio: one sample vector per channel, all of the same length.
class AudioBuffer {
public:
    AudioBuffer(int channels, std::size_t frames, int sampleRate = kSampleRate);
    AudioBuffer(std::vector<std::vector<float>> channels, int sampleRate);

    int Channels() const { return static_cast<int>(_channels.size()); }
    std::size_t Frames() const { return _frames; }
    int SampleRate() const { return _sampleRate; }
    double Seconds() const;

    std::span<float> Channel(int channel) { return _channels[static_cast<std::size_t>(channel)]; }
    std::span<const float> Channel(int channel) const { return _channels[static_cast<std::size_t>(channel)]; }

    // Adds a mono sample to both channels of a stereo buffer; frames past the end are dropped.
    void AddStereo(std::size_t frame, float sample, PanGains pan);
    void AddScaled(const AudioBuffer& other, float gain);
    void Scale(float gain);
    float Peak() const;
    // Raised-cosine fades; the first and the last sample become exactly zero.
    void ApplyFades(std::size_t fadeInFrames, std::size_t fadeOutFrames);

private:
    std::vector<std::vector<float>> _channels;
    std::size_t _frames;
    int _sampleRate;
};

}  // namespace audiogen
