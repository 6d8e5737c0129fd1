/*
 * Synthesises the game's short sounds by mixing layers into one mono buffer. Each sound function
 * starts from Silence, adds tones and filtered noise with AddTone and AddNoise, and ends with
 * Finish, which fades the mix and sets its loudness, so Finish has to come last. The functions
 * share no state: every oscillator, filter and random generator is created inside the call that
 * uses it.
 */
#include "SoundEffectDesigner.h"

#include "DeterministicRandom.h"
#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>

namespace audiogen {
namespace {

constexpr double kFadeInSeconds = 0.002;
// Every sound starts after a few milliseconds of silence: the codec smears a sharp attack backwards in time,
// and a short lead-in keeps that smear off the very first samples.
constexpr double kLeadInSeconds = 0.004;
constexpr double kFadeOutSeconds = 0.015;

AudioBuffer Silence(double seconds) {
    return AudioBuffer(1, static_cast<std::size_t>((kLeadInSeconds + seconds) * kSampleRate));
}

}  // namespace

// Interpolates by ratio, so equal times cover equal musical intervals: from 440 to 880 Hz over
// 0.16 s, t = 0.08 gives 440 * 2^0.5, about 622 Hz. The clamp holds the end pitch afterwards. Both
// frequencies and the time must be above zero, even for a steady pitch, which is why those pass
// 1.0 as the time.
double SoundEffectDesigner::Glide::At(double t) const {
    return fromHz * std::pow(toHz / fromHz, std::clamp(t / seconds, 0.0, 1.0));
}

void SoundEffectDesigner::AddTone(AudioBuffer& out, double start, Waveform wave, const Glide& pitch,
                                  const PercussiveEnvelope& envelope, float level) {
    Oscillator oscillator(wave);
    auto samples = out.Channel(0);
    const auto first = static_cast<std::size_t>((kLeadInSeconds + start) * kSampleRate);
    const auto frames = static_cast<std::size_t>(envelope.Length() * kSampleRate);
    // The second condition cuts a layer off at the end of the buffer, so a long envelope or a late
    // start cannot write past it.
    for (std::size_t i = 0; i < frames && first + i < out.Frames(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        samples[first + i] += oscillator.Next(pitch.At(t)) * envelope.At(t) * level;
    }
}

void SoundEffectDesigner::AddNoise(AudioBuffer& out, double start, const Glide& band, double q,
                                   const PercussiveEnvelope& envelope, float level, std::uint64_t seed) {
    DeterministicRandom noise(seed);
    StateVariableFilter filter(band.fromHz, q);
    auto samples = out.Channel(0);
    const auto first = static_cast<std::size_t>((kLeadInSeconds + start) * kSampleRate);
    const auto frames = static_cast<std::size_t>(envelope.Length() * kSampleRate);
    for (std::size_t i = 0; i < frames && first + i < out.Frames(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Moving the cutoff costs a pow and a tan, so it is done on every 16th sample only.
        // SetCutoff leaves the filter's memory alone, so the noise runs on through each step.
        if (i % 16 == 0) {
            filter.SetCutoff(band.At(t), q);
        }
        samples[first + i] += filter.Process(noise.NextBipolar()).band * envelope.At(t) * level;
    }
}

// Fading comes before scaling so that the requested peak still holds if a fade lowers the loudest
// sample. Because layers start 4 ms in, the 2 ms fade-in touches only silence and attacks stay
// whole. The buffer must already hold sound, since its peak is the divisor. Layer levels therefore
// matter only relative to each other.
void SoundEffectDesigner::Finish(AudioBuffer& audio, float peak) {
    audio.ApplyFades(static_cast<std::size_t>(kFadeInSeconds * kSampleRate),
                     static_cast<std::size_t>(kFadeOutSeconds * kSampleRate));
    audio.Scale(peak / audio.Peak());
}

AudioBuffer SoundEffectDesigner::ButtonClick() {
    AudioBuffer audio = Silence(0.08);
    AddTone(audio, 0.0, Waveform::Sine, {1500.0, 900.0, 0.02}, PercussiveEnvelope(0.0005, 0.012, 0.07), 1.0f);
    AddTone(audio, 0.0, Waveform::Sine, {3000.0, 1800.0, 0.02}, PercussiveEnvelope(0.0003, 0.005, 0.03), 0.3f);
    AddNoise(audio, 0.0, {5000.0, 5000.0, 1.0}, 1.2, PercussiveEnvelope(0.0003, 0.002, 0.012), 0.5f, 11);
    Finish(audio, 0.5f);
    return audio;
}

AudioBuffer SoundEffectDesigner::CountdownTick() {
    AudioBuffer audio = Silence(0.15);
    AddTone(audio, 0.0, Waveform::Sine, {1250.0, 1150.0, 0.02}, PercussiveEnvelope(0.0005, 0.03, 0.14), 1.0f);
    // Both ends are 2.5 times the main tone's, so the overtone keeps that inharmonic ratio
    // throughout the drop.
    AddTone(audio, 0.0, Waveform::Sine, {3125.0, 2875.0, 0.02}, PercussiveEnvelope(0.0005, 0.01, 0.06), 0.35f);
    AddNoise(audio, 0.0, {2500.0, 2500.0, 1.0}, 1.5, PercussiveEnvelope(0.0003, 0.002, 0.012), 0.3f, 12);
    Finish(audio, 0.55f);
    return audio;
}

AudioBuffer SoundEffectDesigner::Collect() {
    AudioBuffer audio = Silence(0.45);
    // A rising fifth, E6 then B6, each a small bell of three partials.
    for (const auto& [start, hz] : {std::pair{0.0, 1318.51}, std::pair{0.07, 1975.53}}) {
        AddTone(audio, start, Waveform::Sine, {hz, hz, 1.0}, PercussiveEnvelope(0.001, 0.12, 0.37), 1.0f);
        AddTone(audio, start, Waveform::Sine, {2.0 * hz, 2.0 * hz, 1.0}, PercussiveEnvelope(0.001, 0.05, 0.2), 0.3f);
        // 4.2 is not a whole multiple, which gives the metallic edge of a bell; for E6 this
        // partial sits near 5538 Hz.
        AddTone(audio, start, Waveform::Sine, {4.2 * hz, 4.2 * hz, 1.0}, PercussiveEnvelope(0.001, 0.015, 0.08), 0.12f);
    }
    Finish(audio, 0.6f);
    return audio;
}

AudioBuffer SoundEffectDesigner::PopupSweep(bool rising) {
    const double seconds = rising ? 0.25 : 0.22;
    const Glide tone = rising ? Glide{440.0, 880.0, 0.16} : Glide{880.0, 440.0, 0.14};
    const Glide air = rising ? Glide{800.0, 3000.0, 0.16} : Glide{3000.0, 800.0, 0.14};
    AudioBuffer audio = Silence(seconds);
    const PercussiveEnvelope body(0.02, 0.08, seconds - 0.005);
    AddTone(audio, 0.0, Waveform::Sine, tone, body, 1.0f);
    // Doubling both ends but keeping the time holds this layer exactly an octave above the main
    // tone for the whole sweep.
    AddTone(audio, 0.0, Waveform::Sine, {2.0 * tone.fromHz, 2.0 * tone.toHz, tone.seconds}, body, 0.25f);
    AddNoise(audio, 0.0, air, 0.9, PercussiveEnvelope(0.03, 0.06, seconds - 0.02), 0.5f, rising ? 13 : 14);
    Finish(audio, 0.45f);
    return audio;
}

AudioBuffer SoundEffectDesigner::FloorBreak() {
    AudioBuffer audio = Silence(0.6);
    AddTone(audio, 0.0, Waveform::Sine, {140.0, 55.0, 0.06}, PercussiveEnvelope(0.001, 0.07, 0.35), 0.9f);
    AddNoise(audio, 0.0, {3500.0, 600.0, 0.3}, 0.9, PercussiveEnvelope(0.001, 0.09, 0.55), 1.6f, 15);
    // Shards: short high pings scattered over the first third of a second.
    DeterministicRandom shards(16);
    for (int i = 0; i < 10; ++i) {
        // Three draws per shard, in this order: adding or removing one changes every later shard.
        // Draws of 0.5 give a start of 0.155 s, 3700 Hz and a level of 0.35.
        const double start = 0.01 + 0.29 * shards.NextUnit();
        const double hz = 2200.0 + 3000.0 * shards.NextUnit();
        const auto level = static_cast<float>(0.25 + 0.2 * shards.NextUnit());
        AddTone(audio, start, Waveform::Sine, {hz, hz * 0.97, 0.05}, PercussiveEnvelope(0.0005, 0.018, 0.1), level);
    }
    Finish(audio, 0.7f);
    return audio;
}

AudioBuffer SoundEffectDesigner::HitAndDie() {
    AudioBuffer audio = Silence(0.78);
    AddTone(audio, 0.0, Waveform::Sine, {110.0, 40.0, 0.1}, PercussiveEnvelope(0.001, 0.12, 0.5), 1.0f);
    AddNoise(audio, 0.0, {1800.0, 400.0, 0.15}, 1.0, PercussiveEnvelope(0.0005, 0.03, 0.25), 1.2f, 17);
    AddTone(audio, 0.02, Waveform::Triangle, {520.0, 110.0, 0.6}, PercussiveEnvelope(0.01, 0.3, 0.74), 0.5f);
    Finish(audio, 0.75f);
    return audio;
}

std::vector<SoundEffect> SoundEffectDesigner::DesignAll() const {
    std::vector<SoundEffect> effects;
    effects.push_back({"button_click", ButtonClick()});
    effects.push_back({"floor_break", FloorBreak()});
    effects.push_back({"hit_and_die", HitAndDie()});
    effects.push_back({"collect", Collect()});
    effects.push_back({"countdown_tick", CountdownTick()});
    effects.push_back({"popup_show", PopupSweep(true)});
    effects.push_back({"popup_hide", PopupSweep(false)});
    return effects;
}

}  // namespace audiogen
