/*
 * Composes an arrangement from a song plan. The constructor writes the verse and chorus phrases;
 * Compose() then walks the sections bar by bar, and each bar's texture decides which of the drum,
 * chord, bass, arpeggio and melody steps run. Every note passes through Add(), which draws from
 * one random stream, so the order of the calls affects the result. The last lead note is also
 * carried from bar to bar to steer the melody. The closing chord and the frame counts come last
 * because they depend on the total number of bars.
 */
#include "SongComposer.h"

#include "AudioBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace audiogen {
namespace {

constexpr int kBassFloor = 36;  // bass roots sit between C2 and B2
constexpr int kPadLow = 50;     // chords between D3 and A4, under the melody
constexpr int kPadHigh = 69;
constexpr double kFadeInSeconds = 1.5;
constexpr double kTailSeconds = 1.5;
constexpr float kEndingLevel = 0.85f;
// Neither these steps nor the offbeat ones below fall on a beat (0, 4, 8 or 12).
constexpr std::array<int, 4> kStabSteps{2, 5, 10, 13};
constexpr std::array<int, 4> kOffbeatSteps{2, 6, 10, 14};

// In both bass figures each note ends no later than the next one starts, and the last ends at step
// 15.5, so the line stays single-voiced and inside the bar.
constexpr std::array<BassNote, 6> kFunkBass{{
    {0, 3.0, 0, 1.0f},
    {3, 1.0, 0, 0.7f},
    {6, 1.0, 12, 0.8f},
    {8, 2.0, 7, 0.9f},
    {11, 1.0, 0, 0.7f},
    {14, 1.5, 12, 0.8f},
}};

constexpr std::array<BassNote, 4> kDubBass{{
    {0, 5.0, 0, 1.0f},
    {6, 1.5, 0, 0.75f},
    {10, 2.0, 7, 0.85f},
    {14, 1.5, 12, 0.7f},
}};

}  // namespace

// Keeps a reference to the plan, which must outlive the composer.
SongComposer::SongComposer(const SongPlan& plan)
    : _plan(plan), _tempo(plan.bpm, plan.groove.swing), _random(plan.seed ^ 0xA5A5F00Dull), _voicer(kPadLow, kPadHigh) {
    const int degrees = plan.key.DegreesPerOctave();
    // Seeds 2n+1 and 2n+2 give the two phrases different streams, and neighbouring plan seeds
    // share none: seed 5 uses 11 and 12, seed 6 uses 13 and 14.
    _versePhrase =
        MelodyWriter(plan.seed * 2 + 1, degrees).WritePhrase(plan.melody.verseDensity, plan.melody.verseCentre);
    _chorusPhrase =
        MelodyWriter(plan.seed * 2 + 2, degrees).WritePhrase(plan.melody.chorusDensity, plan.melody.chorusCentre);
}

// The textures are static because each Bar holds a reference to one. The break has no regular
// drums: its only percussion is the snare roll from AddBuild().
const SongComposer::Texture& SongComposer::TextureOf(SectionKind kind) {
    //                                 kick   snare  hats  middle open   crash  bass   arp    build
    static const Texture intro{false, false, true, true, false, false, false, true, false, Melody::None, 0.75f};
    static const Texture verse{true, true, true, false, false, false, true, false, false, Melody::Verse, 0.9f};
    static const Texture chorus{true, true, true, false, true, true, true, true, false, Melody::Chorus, 1.0f};
    static const Texture breakdown{false, false, false, false, false, false, false, true, true, Melody::Verse, 0.7f};
    static const Texture outro{true, true, true, false, false, true, true, true, false, Melody::None, kEndingLevel};
    switch (kind) {
    case SectionKind::Intro: return intro;
    case SectionKind::Verse: return verse;
    case SectionKind::Chorus: return chorus;
    case SectionKind::Break: return breakdown;
    case SectionKind::Outro: return outro;
    }
    return verse;
}

// Call once per composer: the arrangement is a member that is not cleared, so a second call would
// add its notes on top of the first's.
Arrangement SongComposer::Compose() {
    const int tonic = _plan.key.TonicPitchClass();
    const std::vector<Chord> verseChords = Chord::Progression(_plan.verseChords, tonic);
    const std::vector<Chord> chorusChords = Chord::Progression(_plan.chorusChords, tonic);
    int index = 0;
    for (std::size_t s = 0; s < _plan.sections.size(); ++s) {
        const SectionPlan& section = _plan.sections[s];
        const Texture& texture = TextureOf(section.kind);
        // The bound is tested first because the last section has no successor.
        const bool beforeChorus = s + 1 < _plan.sections.size() && _plan.sections[s + 1].kind == SectionKind::Chorus;
        // Breaks and outros share the chorus progression.
        const auto& chords =
            (section.kind == SectionKind::Intro || section.kind == SectionKind::Verse) ? verseChords : chorusChords;
        // local restarts in each section, and with it the chord cycle, while index runs on through
        // the song and fixes each bar's absolute step.
        for (int local = 0; local < section.bars; ++local, ++index) {
            const Bar bar{
                index,  local, section.bars, beforeChorus, chords[static_cast<std::size_t>(local) % chords.size()],
                texture};
            // Pad and arpeggio share this one voicing, so they sound the same chord tones.
            const std::vector<int> voicing = _voicer.Next(bar.chord);
            AddDrums(bar);
            AddChords(bar, voicing);
            if (texture.bass) {
                AddBass(bar);
            }
            if (texture.arp) {
                AddArpeggio(bar, voicing);
            }
            if (texture.melody != Melody::None) {
                AddMelody(bar, texture.melody == Melody::Chorus ? _chorusPhrase : _versePhrase);
            }
        }
    }
    const double endStep = static_cast<double>(index) * Tempo::kStepsPerBar;
    AddEnding(endStep);

    const double lastSound = _tempo.SecondsAt(endStep + Tempo::kStepsPerBar) + kTailSeconds;
    // Rounded up to whole seconds before scaling: a last sound at 183.2 s gives 184 s of frames.
    _arrangement.frames = static_cast<std::size_t>(std::ceil(lastSound)) * kSampleRate;
    _arrangement.fadeInFrames = static_cast<std::size_t>(kFadeInSeconds * kSampleRate);
    // Reaches from one bar before the closing chord to the end of the audio, so it covers that
    // bar, the chord and the tail.
    _arrangement.fadeOutFrames = _arrangement.frames - _tempo.FrameAt(endStep - Tempo::kStepsPerBar);
    return _arrangement;
}

// Scales the velocity by 1 plus 0.04 times a random draw. Each note takes exactly one draw, so
// adding, removing or reordering a note changes the velocities of the notes after it.
void SongComposer::Add(Part part, double step, double length, int midi, float velocity, float pan) {
    const float humanised = velocity * (1.0f + 0.04f * _random.NextBipolar());
    _arrangement.Notes(part).push_back({step, length, midi, humanised, pan});
}

void SongComposer::AddDrums(const Bar& bar) {
    const DrumPattern& pattern = DrumPattern::For(_plan.groove.drums);
    const Texture& texture = bar.texture;
    const float level = texture.level;
    // Needs the texture's own snare, so an intro or break leading into a chorus gets no fill.
    const bool fill = bar.Last() && bar.beforeChorus && texture.snare;
    if (texture.kick) {
        for (const DrumHit& hit : pattern.Kick()) {
            Add(Part::Kick, bar.Step() + hit.step, 1.0, 0, hit.velocity * level, 0.0f);
        }
    }
    if (texture.snare) {
        for (const DrumHit& hit : pattern.Snare()) {
            // In a fill bar the pattern gives up its hits from step 12 on, leaving the last beat
            // to the fill.
            if (!fill || hit.step < 12) {
                Add(Part::Snare, bar.Step() + hit.step, 1.0, 0, hit.velocity * level, 0.05f);
            }
        }
    }
    if (fill) {
        for (int i = 0; i < 4; ++i) {
            // Rises through 0.45, 0.6, 0.75 and 0.9, before the texture level is applied.
            Add(Part::Snare, bar.Step() + 12 + i, 1.0, 0, (0.45f + 0.15f * i) * level, 0.05f);
        }
    }
    // Integer halving: with hatsFromMiddle, an 8-bar section starts its hats at local bar 4, a
    // 5-bar one at 2, and a 1-bar one at once.
    if (texture.hats && (!texture.hatsFromMiddle || bar.local >= bar.sectionBars / 2)) {
        for (const DrumHit& hit : pattern.ClosedHat()) {
            Add(Part::ClosedHat, bar.Step() + hit.step, 1.0, 0, hit.velocity * level, 0.3f);
        }
    }
    if (texture.openHat) {
        for (const DrumHit& hit : pattern.OpenHat()) {
            Add(Part::OpenHat, bar.Step() + hit.step, 1.0, 0, hit.velocity * level, -0.25f);
        }
    }
    if (texture.crash && bar.local == 0) {
        Add(Part::Crash, bar.Step(), 1.0, 0, 0.9f * level, -0.15f);
    }
    if (texture.build) {
        AddBuild(bar);
    }
}

// A snare roll over a section's last two bars: eight hits two steps apart rising from 0.15 to
// 0.40, then one hit on each step rising from 0.25 to 0.85. Unlike the pattern hits, these are not
// scaled by the texture level. A one-bar section gets only the second half.
void SongComposer::AddBuild(const Bar& bar) {
    // Counts the current bar: in an 8-bar section, local bar 6 gives 2 and bar 7 gives 1.
    const int remaining = bar.sectionBars - bar.local;
    if (remaining == 2) {
        for (int i = 0; i < 8; ++i) {
            Add(Part::Snare, bar.Step() + 2 * i, 1.0, 0, 0.15f + 0.25f * i / 7.0f, 0.05f);
        }
    } else if (remaining == 1) {
        for (int i = 0; i < Tempo::kStepsPerBar; ++i) {
            Add(Part::Snare, bar.Step() + i, 1.0, 0, 0.25f + 0.6f * i / 15.0f, 0.05f);
        }
    }
}

void SongComposer::AddBass(const Bar& bar) {
    const int root = bar.chord.RootAtOrAbove(kBassFloor);
    const float level = bar.texture.level;
    const double start = bar.Step();
    switch (_plan.groove.bass) {
    case BassStyle::Pulse:
        for (int i = 0; i < 8; ++i) {
            // The last note of every second bar of the section jumps up an octave.
            const int midi = (i == 7 && bar.local % 2 == 1) ? root + 12 : root;
            Add(Part::Bass, start + 2 * i, 1.6, midi, (i % 2 == 0 ? 0.9f : 0.75f) * level, 0.0f);
        }
        break;
    case BassStyle::Offbeat:
        for (int i = 0; i < 4; ++i) {
            Add(Part::Bass, start + 4 * i + 2, 1.7, root, 0.9f * level, 0.0f);
        }
        break;
    case BassStyle::Octave:
        for (int i = 0; i < 8; ++i) {
            Add(Part::Bass, start + 2 * i, 1.5, root + (i % 2) * 12, (i % 2 == 0 ? 0.9f : 0.8f) * level, 0.0f);
        }
        break;
    case BassStyle::Funk: AddBassFigure(bar, root, kFunkBass); break;
    case BassStyle::Sustain:
        Add(Part::Bass, start, 7.5, root, 0.85f * level, 0.0f);
        Add(Part::Bass, start + 8, 7.5, root, 0.75f * level, 0.0f);
        break;
    case BassStyle::Rolling:
        for (int s = 0; s < Tempo::kStepsPerBar; ++s) {
            // Leaves each beat empty and plays the three steps after it, the middle one loudest.
            if (s % 4 != 0) {
                Add(Part::Bass, start + s, 0.8, root, (s % 4 == 2 ? 0.85f : 0.7f) * level, 0.0f);
            }
        }
        break;
    case BassStyle::RootFifth:
        for (int beat = 0; beat < 4; ++beat) {
            // Even beats take the root, odd beats the fifth, 7 semitones up.
            Add(Part::Bass, start + 4 * beat, 3.2, root + (beat % 2) * 7, (beat % 2 == 0 ? 0.9f : 0.75f) * level, 0.0f);
        }
        break;
    case BassStyle::Dub: AddBassFigure(bar, root, kDubBass); break;
    case BassStyle::FollowKick: AddBassOnKicks(bar, root); break;
    case BassStyle::Gallop:
        for (int beat = 0; beat < 4; ++beat) {
            const int midi = (beat == 3 && bar.local % 2 == 1) ? root + 12 : root;
            Add(Part::Bass, start + 4 * beat, 1.6, midi, 0.9f * level, 0.0f);
            // Each beat is one longer note followed by two short ones, at offsets 0, 2 and 3.
            Add(Part::Bass, start + 4 * beat + 2, 0.8, midi, 0.7f * level, 0.0f);
            Add(Part::Bass, start + 4 * beat + 3, 0.8, midi, 0.75f * level, 0.0f);
        }
        break;
    }
}

void SongComposer::AddBassFigure(const Bar& bar, int root, std::span<const BassNote> figure) {
    for (const BassNote& note : figure) {
        Add(Part::Bass, bar.Step() + note.step, note.length, root + note.interval, note.velocity * bar.texture.level,
            0.0f);
    }
}

// Starts a bass note on each kick and holds it for 90% of the gap to the next kick, or to the
// bar's end for the last one. With kicks at 0 and 6 the first note lasts 5.4 steps. The pattern
// must list its kicks in ascending step order, or lengths would turn negative.
void SongComposer::AddBassOnKicks(const Bar& bar, int root) {
    const std::vector<DrumHit>& kicks = DrumPattern::For(_plan.groove.drums).Kick();
    for (std::size_t i = 0; i < kicks.size(); ++i) {
        const int next = i + 1 < kicks.size() ? kicks[i + 1].step : Tempo::kStepsPerBar;
        // The last kick of every other bar slides up an octave into the next.
        const int midi = (i + 1 == kicks.size() && bar.local % 2 == 1) ? root + 12 : root;
        Add(Part::Bass, bar.Step() + kicks[i].step, 0.9 * (next - kicks[i].step), midi,
            kicks[i].velocity * bar.texture.level, 0.0f);
    }
}

void SongComposer::AddChords(const Bar& bar, const std::vector<int>& voicing) {
    const float level = bar.texture.level;
    switch (_plan.groove.pad) {
    case PadStyle::Sustain:
        for (int midi : voicing) {
            Add(Part::Pad, bar.Step(), Tempo::kStepsPerBar, midi, 0.7f * level, 0.0f);
        }
        break;
    case PadStyle::Stabs: AddChordHits(bar, voicing, kStabSteps, 1.5, 0.75f); break;
    case PadStyle::Offbeat: AddChordHits(bar, voicing, kOffbeatSteps, 1.2, 0.75f); break;
    case PadStyle::Gate:
        for (int step = 0; step < Tempo::kStepsPerBar; step += 2) {
            const float accent = step % Tempo::kStepsPerBeat == 0 ? 0.75f : 0.6f;
            for (int midi : voicing) {
                // Each chord lasts 1.3 of the 2 steps between hits; the silence left over makes
                // the gating.
                Add(Part::Pad, bar.Step() + step, 1.3, midi, accent * level, 0.0f);
            }
        }
        break;
    }
}

void SongComposer::AddChordHits(const Bar& bar, const std::vector<int>& voicing, std::span<const int> steps,
                                double length, float velocity) {
    for (int step : steps) {
        for (int midi : voicing) {
            Add(Part::Pad, bar.Step() + step, length, midi, velocity * bar.texture.level, 0.0f);
        }
    }
}

// Maps a running position to a tone index. With four tones, Up gives 0 1 2 3, Down gives 3 2 1 0,
// and Broken gives 0 2 1 3 2 0 3 1.
int SongComposer::ArpeggioIndex(int position, int toneCount) const {
    switch (_plan.groove.arp) {
    case ArpPattern::Up: return position % toneCount;
    case ArpPattern::Down: return toneCount - 1 - position % toneCount;
    case ArpPattern::UpDown: {
        // The top and bottom tones are not repeated at the turns: four tones give a cycle of 6,
        // played 0 1 2 3 2 1. At least two tones are needed, or the modulo below would divide by
        // zero.
        const int cycle = 2 * toneCount - 2;
        const int phase = position % cycle;
        return phase < toneCount ? phase : cycle - phase;
    }
    case ArpPattern::Broken: return (position / 2 + (position % 2) * 2) % toneCount;
    }
    return 0;
}

void SongComposer::AddArpeggio(const Bar& bar, const std::vector<int>& voicing) {
    std::vector<int> tones;
    for (int midi : voicing) {
        tones.push_back(midi + 12);
    }
    // Adds the lowest tone once more, an octave above its arpeggio copy, so a voicing of 52 55 60
    // becomes 64 67 72 76. The voicing must not be empty; with this extra tone there are always at
    // least the two that UpDown needs.
    tones.push_back(voicing.front() + 24);
    const int stepLength = _plan.groove.arpStep;
    const float level = bar.texture.level;
    // The pattern restarts in each bar. arpStep must be positive, or this loop would never end.
    for (int position = 0; position * stepLength < Tempo::kStepsPerBar; ++position) {
        const int step = position * stepLength;
        const int midi = tones[static_cast<std::size_t>(ArpeggioIndex(position, static_cast<int>(tones.size())))];
        const float velocity = (step % Tempo::kStepsPerBeat == 0 ? 0.8f : 0.6f) * level;
        Add(Part::Arp, bar.Step() + step, stepLength * 0.8, midi, velocity, position % 2 == 0 ? -0.3f : 0.3f);
    }
}

void SongComposer::AddMelody(const Bar& bar, const std::vector<MelodyNote>& phrase) {
    // Picks the bar of the phrase to play; sections longer than the phrase repeat it from the top.
    const int from = (bar.local % MelodyWriter::kPhraseBars) * Tempo::kStepsPerBar;
    for (const MelodyNote& note : phrase) {
        const int stepInBar = note.step - from;
        if (stepInBar < 0 || stepInBar >= Tempo::kStepsPerBar) {
            continue;
        }
        // Notes are cut at the bar line because they are fitted to this bar's chord only: one at
        // step 14 with length 4 keeps 2 steps.
        const int length = std::min(note.length, Tempo::kStepsPerBar - stepInBar);
        // Uses the shortened length, so a long note cut to under 4 steps is not strong unless it
        // starts on a half bar.
        const bool strong = stepInBar % 8 == 0 || length >= 4;
        const int midi = FitToChord(_plan.key.MidiAt(note.scaleIndex), bar.chord, strong);
        // Stored only after fitting, because FitToChord() compares against the previous lead note.
        _lastLeadMidi = midi;
        const float velocity = (stepInBar % Tempo::kStepsPerBeat == 0 ? 0.9f : 0.75f) * bar.texture.level;
        Add(Part::Lead, bar.Step() + stepInBar, length * _plan.melody.legato, midi, velocity, 0.0f);
    }
}

// Returns the note unchanged if it already suits the chord, otherwise moves it to the closest
// chord tone below or above. Take a strong 65 over C major after a 64: the nearer tone is 64, but
// that would repeat the last note, so it becomes 67.
int SongComposer::FitToChord(int midi, const Chord& chord, bool strong) const {
    if (strong ? chord.Contains(midi) : !chord.Clashes(midi)) {
        return midi;
    }
    const int below = chord.ToneAtOrBelow(midi);
    const int above = chord.ToneAtOrAbove(midi);
    // Breaks ties in the direction of the line: 62 between 60 and 64 goes up to 64 after a 60, but
    // down to 60 after a 65. The first lead note counts as rising, since the previous pitch starts
    // at 0.
    const bool rising = midi >= _lastLeadMidi;
    const bool belowIsNearer = midi - below < above - midi || (midi - below == above - midi && !rising);
    const int nearer = belowIsNearer ? below : above;
    const int other = belowIsNearer ? above : below;
    // Moving onto the chord should not turn a moving line into a repeated note.
    return (nearer == _lastLeadMidi && std::abs(other - midi) <= 4) ? other : nearer;
}

// Adds one bar beyond the planned sections, which is why Compose() allows for an extra bar when it
// computes the length.
void SongComposer::AddEnding(double step) {
    const MusicalKey& key = _plan.key;
    const Chord tonic(key.TonicPitchClass(), key.HasMinorThird() ? ChordQuality::Minor : ChordQuality::Major);
    for (int midi : _voicer.Next(tonic)) {
        Add(Part::Pad, step, Tempo::kStepsPerBar, midi, 0.7f * kEndingLevel, 0.0f);
    }
    Add(Part::Bass, step, 12.0, tonic.RootAtOrAbove(kBassFloor), 0.9f * kEndingLevel, 0.0f);
    Add(Part::Kick, step, 1.0, 0, kEndingLevel, 0.0f);
    Add(Part::Crash, step, 1.0, 0, 0.9f * kEndingLevel, -0.15f);
}

}  // namespace audiogen
