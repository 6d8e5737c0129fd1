#pragma once

#include "AudioBuffer.h"
#include "Envelope.h"
#include "Oscillator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace audiogen {

struct SoundEffect {
    std::string name;  // file name without extension
    AudioBuffer audio;
};

// The game's short interface and play sounds, built from gliding tones, filtered noise and bell partials.
// Each is mono, faded at both ends and normalised to its own peak level.
class SoundEffectDesigner {
public:
    std::vector<SoundEffect> DesignAll() const;

private:
    // A pitch moving exponentially from one frequency to another over a time, then holding.
    struct Glide {
        double fromHz;
        double toHz;
        double seconds;

        double At(double t) const;
    };

    static AudioBuffer ButtonClick();
    static AudioBuffer CountdownTick();
    static AudioBuffer Collect();
    static AudioBuffer PopupSweep(bool rising);
    static AudioBuffer FloorBreak();
    static AudioBuffer HitAndDie();

    static void AddTone(AudioBuffer& out, double start, Waveform wave, const Glide& pitch,
                        const PercussiveEnvelope& envelope, float level);
    // Noise through a band-pass whose centre follows the glide.
    static void AddNoise(AudioBuffer& out, double start, const Glide& band, double q,
                         const PercussiveEnvelope& envelope, float level, std::uint64_t seed);
    static void Finish(AudioBuffer& audio, float peak);
};

}  // namespace audiogen
