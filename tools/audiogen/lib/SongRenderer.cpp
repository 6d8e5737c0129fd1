/*
 * Turns a song plan into finished stereo audio. It composes the arrangement, renders each part's
 * notes onto a track of its own, and adds the tracks to a mixer with that part's sends. Kick times
 * are collected first because the mixer needs the ducking envelope when it is built. Mastering
 * follows once every track is in, and the fades come last.
 */
#include "SongRenderer.h"

#include "Mixer.h"
#include "SongComposer.h"
#include "Tempo.h"

#include <array>
#include <vector>

namespace audiogen {
namespace {

// The crash is played by the hi-hat instrument with this patch, the same in every song, as a
// SoundSet has none for it.
constexpr HiHatPatch kCrash{.decaySeconds = 0.45, .highpassHz = 3800.0, .metallic = 0.3f};
constexpr float kLoudness = 0.18f;
constexpr float kCeiling = 0.84f;

struct PartMix {
    Part part;
    TrackSend send;
};

// Balance of the parts before the master is levelled; reverb and duck are scaled per song.
constexpr std::array<PartMix, kPartCount> kPartMix{{
    {Part::Kick, {0.9f, 0.0f, 0.0f, 0.0f}},
    {Part::Snare, {0.8f, 0.25f, 0.0f, 0.0f}},
    {Part::ClosedHat, {0.7f, 0.05f, 0.0f, 0.0f}},
    {Part::OpenHat, {0.5f, 0.1f, 0.0f, 0.3f}},
    {Part::Crash, {0.22f, 0.2f, 0.0f, 0.0f}},
    {Part::Bass, {0.45f, 0.0f, 0.0f, 0.8f}},
    {Part::Pad, {0.2f, 0.45f, 0.0f, 1.0f}},
    {Part::Arp, {0.28f, 0.3f, 0.3f, 0.6f}},
    {Part::Lead, {0.4f, 0.25f, 0.2f, 0.2f}},
}};

}  // namespace

AudioBuffer SongRenderer::Render(const SongPlan& plan) const {
    const Arrangement arrangement = SongComposer(plan).Compose();
    // Must use the same tempo and swing as the composer, whose frame counts came from them.
    const Tempo tempo(plan.bpm, plan.groove.swing);
    const double beatSeconds = 60.0 / plan.bpm;

    std::vector<std::size_t> kicks;
    for (const NoteEvent& note : arrangement.Notes(Part::Kick)) {
        kicks.push_back(tempo.FrameAt(note.step));
    }
    // The song's reverb amount sets the room as well as the sends: 0.5 gives a room size of 0.7.
    // The delay is three quarters of a beat, 0.375 s at 120 bpm.
    const MixerSettings settings{.reverb = {.roomSize = 0.55f + 0.3f * plan.mix.reverb, .damping = 0.45f},
                                 .delaySeconds = 0.75 * beatSeconds,
                                 .delayFeedback = 0.35f,
                                 .loudness = kLoudness,
                                 .ceiling = kCeiling};
    Mixer mixer(arrangement.frames, settings, DuckingEnvelope(arrangement.frames, kicks, 0.6 * beatSeconds));

    const SoundSet& sounds = plan.sounds;
    const KickDrum kick(sounds.kick);
    const SnareDrum snare(sounds.snare);
    const HiHat closedHat(sounds.closedHat);
    const HiHat openHat(sounds.openHat);
    const HiHat crash(kCrash);
    const BassSynth bass(sounds.bass);
    const PadSynth pad(sounds.pad);
    const LeadSynth arp(sounds.arp);
    const LeadSynth lead(sounds.lead);
    // Looked up by the numeric value of Part, so the order here must follow that enum; kPartMix
    // names its parts and may be in any order.
    const std::array<const Instrument*, kPartCount> instruments{&kick, &snare, &closedHat, &openHat, &crash,
                                                                &bass, &pad,   &arp,       &lead};

    for (const PartMix& mix : kPartMix) {
        AudioBuffer track(2, arrangement.frames);
        const Instrument& instrument = *instruments[static_cast<std::size_t>(mix.part)];
        for (const NoteEvent& note : arrangement.Notes(mix.part)) {
            const std::size_t start = tempo.FrameAt(note.step);
            // Converts the end step rather than the length, so swing is applied to both ends of
            // the note.
            const std::size_t end = tempo.FrameAt(note.step + note.length);
            instrument.Render({start, end - start, FrequencyOfMidi(note.midi), note.velocity, note.pan}, track);
        }
        // Works on a copy, as the table is constant. A pad reverb of 0.45 in a song set to 0.5
        // becomes 0.225.
        TrackSend send = mix.send;
        send.reverb *= plan.mix.reverb;
        send.duck *= plan.mix.duck;
        mixer.Add(track, send);
    }
    AudioBuffer master = mixer.Master();
    // Fading after mastering keeps the quiet ends out of the levelling.
    master.ApplyFades(arrangement.fadeInFrames, arrangement.fadeOutFrames);
    return master;
}

}  // namespace audiogen
