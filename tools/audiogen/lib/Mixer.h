#pragma once

#include "AudioBuffer.h"
#include "DuckingEnvelope.h"
#include "Reverb.h"

namespace audiogen {

// How one track enters the mix.
struct TrackSend {
    float gain;
    float reverb;  // share sent to the reverb
    float delay;   // share sent to the echo
    float duck;    // how much the track pumps under the kick
};

struct MixerSettings {
    ReverbSettings reverb;
    double delaySeconds;
    float delayFeedback;
    float loudness;  // RMS of the loudest passage after levelling
    float ceiling;   // sample peak after limiting
};

// Sums tracks with their effect sends, then levels the master to a set loudness and limits its peaks.
class Mixer {
public:
    Mixer(std::size_t frames, const MixerSettings& settings, DuckingEnvelope ducking);

    void Add(const AudioBuffer& track, const TrackSend& send);
    AudioBuffer Master() const;

private:
    static double LoudestWindowRms(const AudioBuffer& audio);

    MixerSettings _settings;
    DuckingEnvelope _ducking;
    AudioBuffer _dry;
    AudioBuffer _reverbBus;
    AudioBuffer _delayBus;
};

}  // namespace audiogen
