/*
 * Collects stereo tracks into a dry sum and two effect buses, then turns them into one levelled,
 * limited master. Add may be called for many tracks; Master reads the sums without changing them,
 * so it can be called again after further tracks. Levelling comes before limiting, because the
 * scaling can push peaks over the ceiling.
 */
#include "Mixer.h"

#include "SoftLimiter.h"
#include "StereoDelay.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace audiogen {
namespace {

constexpr double kLoudnessWindowSeconds = 0.4;
constexpr double kLimiterLookahead = 0.005;
constexpr double kLimiterRelease = 0.12;

}  // namespace

Mixer::Mixer(std::size_t frames, const MixerSettings& settings, DuckingEnvelope ducking)
    : _settings(settings), _ducking(std::move(ducking)), _dry(2, frames), _reverbBus(2, frames), _delayBus(2, frames) {}

void Mixer::Add(const AudioBuffer& track, const TrackSend& send) {
    if (track.Channels() != 2 || track.Frames() != _dry.Frames()) {
        throw std::invalid_argument("mixer tracks must be stereo and as long as the mix");
    }
    for (int c = 0; c < 2; ++c) {
        auto source = track.Channel(c);
        auto dry = _dry.Channel(c);
        auto reverb = _reverbBus.Channel(c);
        auto delay = _delayBus.Channel(c);
        for (std::size_t i = 0; i < track.Frames(); ++i) {
            // Gain and ducking apply before the sends, so the echoes and reverb pump too. With
            // gain 0.8, duck 0.5 and depth 1 a full-scale sample becomes 0.4.
            const float sample = source[i] * send.gain * (1.0f - send.duck * _ducking.Depth(i));
            dry[i] += sample;
            reverb[i] += sample * send.reverb;
            delay[i] += sample * send.delay;
        }
    }
}

double Mixer::LoudestWindowRms(const AudioBuffer& audio) {
    const auto window = static_cast<std::size_t>(kLoudnessWindowSeconds * audio.SampleRate());
    double loudest = 0.0;
    for (std::size_t start = 0; start < audio.Frames(); start += window) {
        // The last window may be shorter and is averaged over its own length, so a short ending is
        // not underrated.
        const std::size_t end = std::min(start + window, audio.Frames());
        double energy = 0.0;
        for (int c = 0; c < audio.Channels(); ++c) {
            auto samples = audio.Channel(c);
            for (std::size_t i = start; i < end; ++i) {
                energy += static_cast<double>(samples[i]) * samples[i];
            }
        }
        loudest = std::max(loudest, std::sqrt(energy / static_cast<double>((end - start) * audio.Channels())));
    }
    return loudest;
}

AudioBuffer Mixer::Master() const {
    AudioBuffer master = _dry;
    master.AddScaled(Reverb(_settings.reverb).Process(_reverbBus), 1.0f);
    master.AddScaled(StereoDelay(_settings.delaySeconds, _settings.delayFeedback).Process(_delayBus), 1.0f);
    const double loudest = LoudestWindowRms(master);
    // A silent mix has no level to scale from, and dividing by zero would spoil it.
    if (loudest > 0.0) {
        master.Scale(static_cast<float>(_settings.loudness / loudest));
    }
    SoftLimiter(_settings.ceiling, kLimiterLookahead, kLimiterRelease).Process(master);
    return master;
}

}  // namespace audiogen
