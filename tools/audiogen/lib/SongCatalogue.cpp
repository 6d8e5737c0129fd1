/*
 * Holds the song list as data: named sound patches first, then one table that combines them with
 * keys, chords, sections, grooves and seeds. SongCatalogue::All builds the table through
 * BuildCatalogue on its first call and returns the same vector afterwards. Patches are shared
 * between songs, so editing one changes every song that lists it; the comments on the patches name
 * those songs. Designated initializers must follow the member order of their struct, while inner
 * braces such as envelope are filled by position.
 */
#include "SongCatalogue.h"

namespace audiogen {
namespace {

using K = SectionKind;

// Drums.
constexpr KickPatch kPunchyKick{.startHz = 165.0, .endHz = 52.0, .sweepSeconds = 0.03, .decaySeconds = 0.1, .click = 0.25f, .drive = 1.6f};
// Used by Midnight Spiral, Tidal Pulse and Aurora Tumble. It has the lowest end frequency and the
// longest decay of the four kicks.
constexpr KickPatch kDeepKick{.startHz = 140.0, .endHz = 46.0, .sweepSeconds = 0.04, .decaySeconds = 0.14, .click = 0.15f, .drive = 1.3f};
// Used by Paper Lanterns, Skyline Hop and Glass Garden, together with the rim snare and the two
// soft hats. It has the lowest start frequency, click and drive of the kicks.
constexpr KickPatch kSoftKick{.startHz = 120.0, .endHz = 55.0, .sweepSeconds = 0.03, .decaySeconds = 0.08, .click = 0.08f, .drive = 1.0f};
// Used by Marble Run and Copper Comet, the two fastest songs. It has the shortest sweep and decay
// of the kicks, and the strongest click and drive.
constexpr KickPatch kTightKick{.startHz = 190.0, .endHz = 58.0, .sweepSeconds = 0.022, .decaySeconds = 0.07, .click = 0.3f, .drive = 1.8f};

// Used by Sunrise Steps and Velvet Voltage. SnareDrum renders six times the longer decay, here
// 0.42 s, and starts the tone at 1.4 times toneHz, here 266 Hz.
constexpr SnarePatch kPopSnare{.toneHz = 190.0, .toneDecay = 0.04, .noiseDecay = 0.07, .noiseHighpassHz = 1500.0, .noiseLowpassHz = 9000.0, .toneLevel = 0.45f, .noiseLevel = 0.8f};
// Used by Neon Drift and Midnight Spiral. Its noise decay of 0.11 makes it the longest snare, at
// 0.66 s per hit.
constexpr SnarePatch kBigSnare{.toneHz = 175.0, .toneDecay = 0.05, .noiseDecay = 0.11, .noiseHighpassHz = 1200.0, .noiseLowpassHz = 8000.0, .toneLevel = 0.5f, .noiseLevel = 0.9f};
// Used by Paper Lanterns, Skyline Hop and Glass Garden. It is the only snare whose tone is louder
// than its noise, and the shortest at 0.24 s; the tone falls from 462 Hz towards 330 Hz.
constexpr SnarePatch kRimSnare{.toneHz = 330.0, .toneDecay = 0.025, .noiseDecay = 0.04, .noiseHighpassHz = 2500.0, .noiseLowpassHz = 7000.0, .toneLevel = 0.6f, .noiseLevel = 0.45f};
// Used by Marble Run and Copper Comet. The noise band, 2000 to 10000 Hz, reaches higher than in
// the other snares, and a hit lasts 0.36 s.
constexpr SnarePatch kCrackSnare{.toneHz = 215.0, .toneDecay = 0.03, .noiseDecay = 0.06, .noiseHighpassHz = 2000.0, .noiseLowpassHz = 10000.0, .toneLevel = 0.35f, .noiseLevel = 0.9f};
// Used by Candy Cascade, Tidal Pulse and Aurora Tumble. It is a SnarePatch that is almost all
// noise: the tone has 0.15 of the noise level and decays in 0.015 s, while the noise sets the
// length of 0.48 s.
constexpr SnarePatch kClap{.toneHz = 160.0, .toneDecay = 0.015, .noiseDecay = 0.08, .noiseHighpassHz = 1000.0, .noiseLowpassHz = 5000.0, .toneLevel = 0.15f, .noiseLevel = 1.0f};

// Used by the nine songs that do not take the soft hats, always paired with kOpenHat.
constexpr HiHatPatch kClosedHat{.decaySeconds = 0.016, .highpassHz = 7500.0, .metallic = 0.4f};
// Used with kSoftOpenHat by Paper Lanterns, Skyline Hop and Glass Garden. It decays faster and has
// a higher high-pass than the other hats.
constexpr HiHatPatch kSoftHat{.decaySeconds = 0.012, .highpassHz = 8500.0, .metallic = 0.2f};
// Decays five times as long as kClosedHat but shares its metallic value, so change that value in
// both to keep the pair matched.
constexpr HiHatPatch kOpenHat{.decaySeconds = 0.08, .highpassHz = 6500.0, .metallic = 0.4f};
// Partner of kSoftHat, again with five times the decay, 0.06 against 0.012, and the same metallic
// value.
constexpr HiHatPatch kSoftOpenHat{.decaySeconds = 0.06, .highpassHz = 7500.0, .metallic = 0.2f};

// Bass.
constexpr BassPatch kPluckBass{.wave = Waveform::Saw, .subLevel = 0.6f, .cutoffHz = 300.0, .filterEnvHz = 1400.0, .filterDecay = 0.12, .resonance = 1.0, .envelope = {0.004, 0.2, 0.6, 0.05}, .drive = 1.2f};
// Used by five songs, more than any other bass: Paper Lanterns, Skyline Hop, Midnight Spiral,
// Glass Garden and Tidal Pulse. It has the highest subLevel and the smallest filterEnvHz of the
// basses.
constexpr BassPatch kSubBass{.wave = Waveform::Triangle, .subLevel = 0.8f, .cutoffHz = 700.0, .filterEnvHz = 300.0, .filterDecay = 0.1, .resonance = 0.7, .envelope = {0.006, 0.3, 0.85, 0.08}, .drive = 1.0f};
// Used by Neon Drift, Copper Comet and Aurora Tumble. It has the largest filterEnvHz and drive of
// the basses, with the shortest filterDecay.
constexpr BassPatch kDriveBass{.wave = Waveform::Saw, .subLevel = 0.5f, .cutoffHz = 400.0, .filterEnvHz = 2000.0, .filterDecay = 0.08, .resonance = 1.2, .envelope = {0.003, 0.12, 0.55, 0.04}, .drive = 1.5f};
// Used by Marble Run and Velvet Voltage. It is the only square-wave bass and has the highest
// resonance of the four.
constexpr BassPatch kFunkBass{.wave = Waveform::Square, .subLevel = 0.6f, .cutoffHz = 350.0, .filterEnvHz = 1600.0, .filterDecay = 0.09, .resonance = 1.4, .envelope = {0.003, 0.15, 0.5, 0.04}, .drive = 1.3f};

// Chords.
constexpr PadPatch kWarmPad{.wave = Waveform::Saw, .voices = 5, .detuneCents = 14.0, .cutoffHz = 1800.0, .resonance = 0.7, .envelope = {0.4, 0.8, 0.8, 0.9}, .width = 0.7f};
constexpr PadPatch kSoftPad{.wave = Waveform::Triangle, .voices = 4, .detuneCents = 8.0, .cutoffHz = 3000.0, .resonance = 0.7, .envelope = {0.5, 1.0, 0.85, 1.2}, .width = 0.8f};
// Used by Midnight Spiral only. Its voices lie at -18, -9, 0, 9 and 18 cents, and its 900 Hz
// cutoff is the lowest of the pads.
constexpr PadPatch kDarkPad{.wave = Waveform::Saw, .voices = 5, .detuneCents = 18.0, .cutoffHz = 900.0, .resonance = 0.9, .envelope = {0.6, 1.0, 0.8, 1.2}, .width = 0.8f};
// Used by Aurora Tumble only. Seven voices make it the costliest pad to render, since PadSynth
// runs one oscillator per voice. Each voice gets about 0.38 of the velocity, and the outermost lie
// 22 cents from the note.
constexpr PadPatch kSuperSawPad{.wave = Waveform::Saw, .voices = 7, .detuneCents = 22.0, .cutoffHz = 3500.0, .resonance = 0.7, .envelope = {0.08, 0.5, 0.85, 0.5}, .width = 0.9f};
// Used by Marble Run and Candy Cascade, both with PadStyle::Stabs. Its voices lie at about -10,
// -3.3, 3.3 and 10 cents.
constexpr PadPatch kStabPad{.wave = Waveform::Saw, .voices = 4, .detuneCents = 10.0, .cutoffHz = 2200.0, .resonance = 1.0, .envelope = {0.004, 0.18, 0.3, 0.12}, .width = 0.6f};
// Used by Tidal Pulse and Velvet Voltage, both with PadStyle::Stabs. Three voices lie at -6, 0 and
// 6 cents; for a centred note the width of 0.5 pans them to -0.5, 0 and 0.5.
constexpr PadPatch kOrganStab{.wave = Waveform::Square, .voices = 3, .detuneCents = 6.0, .cutoffHz = 1600.0, .resonance = 0.8, .envelope = {0.004, 0.25, 0.4, 0.1}, .width = 0.5f};

// Melodic voices.
constexpr LeadPatch kSquareLead{.wave = Waveform::Square, .detuneCents = 0.0, .fmIndex = 0.0, .fmRatio = 1.0, .fmDecay = 1.0, .cutoffHz = 2500.0, .filterEnvHz = 2500.0, .filterDecay = 0.15, .resonance = 0.8, .envelope = {0.005, 0.2, 0.6, 0.12}, .vibratoCents = 15.0, .vibratoRate = 5.5, .vibratoDelay = 0.18};
// Used as the seventh sound of Neon Drift, Midnight Spiral and Velvet Voltage, so a change must
// suit songs from 98 to 124 bpm.
constexpr LeadPatch kSawLead{.wave = Waveform::Saw, .detuneCents = 9.0, .fmIndex = 0.0, .fmRatio = 1.0, .fmDecay = 1.0, .cutoffHz = 2200.0, .filterEnvHz = 3000.0, .filterDecay = 0.2, .resonance = 0.9, .envelope = {0.01, 0.3, 0.7, 0.2}, .vibratoCents = 20.0, .vibratoRate = 5.2, .vibratoDelay = 0.2};
// Used by Aurora Tumble only, over kSuperSawPad. Its 14 cents of detune are the most of any
// LeadPatch here.
constexpr LeadPatch kSuperLead{.wave = Waveform::Saw, .detuneCents = 14.0, .fmIndex = 0.0, .fmRatio = 1.0, .fmDecay = 1.0, .cutoffHz = 4000.0, .filterEnvHz = 2000.0, .filterDecay = 0.3, .resonance = 0.7, .envelope = {0.01, 0.4, 0.75, 0.25}, .vibratoCents = 12.0, .vibratoRate = 5.0, .vibratoDelay = 0.25};
// Used by Marble Run and Copper Comet, with kSquarePluck in both. It has the largest vibratoCents
// and vibratoRate of the lead patches.
constexpr LeadPatch kChipLead{.wave = Waveform::Square, .detuneCents = 0.0, .fmIndex = 0.0, .fmRatio = 1.0, .fmDecay = 1.0, .cutoffHz = 6000.0, .filterEnvHz = 0.0, .filterDecay = 1.0, .resonance = 0.7, .envelope = {0.003, 0.1, 0.7, 0.06}, .vibratoCents = 25.0, .vibratoRate = 6.0, .vibratoDelay = 0.12};
// Used by Tidal Pulse only. It shares its vibrato values with kSuperLead, but the two are separate
// copies and can be tuned apart.
constexpr LeadPatch kSoftLead{.wave = Waveform::Triangle, .detuneCents = 6.0, .fmIndex = 0.0, .fmRatio = 1.0, .fmDecay = 1.0, .cutoffHz = 3000.0, .filterEnvHz = 1000.0, .filterDecay = 0.2, .resonance = 0.7, .envelope = {0.02, 0.3, 0.8, 0.25}, .vibratoCents = 12.0, .vibratoRate = 5.0, .vibratoDelay = 0.25};
// Seventh sound of Paper Lanterns and Candy Cascade, but eighth in Glass Garden, so a change is
// heard in two different roles. It has the highest fmIndex here.
constexpr LeadPatch kBell{.wave = Waveform::Sine, .detuneCents = 0.0, .fmIndex = 2.5, .fmRatio = 3.5, .fmDecay = 0.3, .cutoffHz = 10000.0, .filterEnvHz = 0.0, .filterDecay = 1.0, .resonance = 0.7, .envelope = {0.002, 0.9, 0.0, 0.5}, .vibratoCents = 0.0, .vibratoRate = 1.0, .vibratoDelay = 0.0};
// Used by Glass Garden only, next to kBell. It has the highest fmRatio and cutoffHz of the lead
// patches.
constexpr LeadPatch kGlass{.wave = Waveform::Sine, .detuneCents = 0.0, .fmIndex = 1.6, .fmRatio = 5.0, .fmDecay = 0.5, .cutoffHz = 11000.0, .filterEnvHz = 0.0, .filterDecay = 1.0, .resonance = 0.7, .envelope = {0.003, 1.2, 0.0, 0.6}, .vibratoCents = 4.0, .vibratoRate = 4.0, .vibratoDelay = 0.3};
// Seventh sound of Skyline Hop and eighth of Velvet Voltage, so it too serves both roles.
constexpr LeadPatch kKeys{.wave = Waveform::Sine, .detuneCents = 0.0, .fmIndex = 1.8, .fmRatio = 1.0, .fmDecay = 0.25, .cutoffHz = 6000.0, .filterEnvHz = 0.0, .filterDecay = 1.0, .resonance = 0.7, .envelope = {0.003, 0.8, 0.3, 0.25}, .vibratoCents = 0.0, .vibratoRate = 1.0, .vibratoDelay = 0.0};
// Eighth sound of Neon Drift, Candy Cascade, Midnight Spiral and Aurora Tumble. It combines the
// lowest cutoffHz of the lead patches with the largest filterEnvHz.
constexpr LeadPatch kSawPluck{.wave = Waveform::Saw, .detuneCents = 0.0, .fmIndex = 0.0, .fmRatio = 1.0, .fmDecay = 1.0, .cutoffHz = 500.0, .filterEnvHz = 4000.0, .filterDecay = 0.08, .resonance = 1.0, .envelope = {0.002, 0.18, 0.0, 0.12}, .vibratoCents = 0.0, .vibratoRate = 1.0, .vibratoDelay = 0.0};
// Eighth sound of Sunrise Steps, Paper Lanterns, Skyline Hop and Tidal Pulse. Unlike the other two
// plucks it has a filterEnvHz of zero.
constexpr LeadPatch kTrianglePluck{.wave = Waveform::Triangle, .detuneCents = 0.0, .fmIndex = 0.0, .fmRatio = 1.0, .fmDecay = 1.0, .cutoffHz = 5000.0, .filterEnvHz = 0.0, .filterDecay = 1.0, .resonance = 0.7, .envelope = {0.002, 0.25, 0.0, 0.15}, .vibratoCents = 0.0, .vibratoRate = 1.0, .vibratoDelay = 0.0};
// Eighth sound of Marble Run and Copper Comet. Its filterDecay of 0.06 is the shortest of the lead
// patches.
constexpr LeadPatch kSquarePluck{.wave = Waveform::Square, .detuneCents = 0.0, .fmIndex = 0.0, .fmRatio = 1.0, .fmDecay = 1.0, .cutoffHz = 1200.0, .filterEnvHz = 3000.0, .filterDecay = 0.06, .resonance = 0.9, .envelope = {0.002, 0.15, 0.0, 0.1}, .vibratoCents = 0.0, .vibratoRate = 1.0, .vibratoDelay = 0.0};

std::vector<SongPlan> BuildCatalogue()
{
    // Six built-in songs come first, then six downloads. The twelve songs use each tonic pitch
    // class once, and each has its own file name and seed; keep both distinct when adding one.
    // MusicalKey throws for a tonic outside 0 to 11, so a wrong number shows up on the first call
    // of All. The key counts semitones from C: 6 with Minor is F# minor. The entries in sounds are
    // positional: kick, snare, closed hat, open hat, bass, pad, then two LeadPatch sounds.
    return {
        {.file = "sunrise_steps", .title = "Sunrise Steps", .distribution = Distribution::BuiltIn, .bpm = 112,
         .key = MusicalKey(0, ScaleKind::Major), .verseChords = "I V vi IV", .chorusChords = "IV V iii vi",
         .sections = {{K::Intro, 4}, {K::Verse, 8}, {K::Chorus, 8}, {K::Break, 4}, {K::Verse, 8}, {K::Chorus, 8}, {K::Outro, 4}},
         .groove = {DrumStyle::PopBackbeat, BassStyle::Pulse, PadStyle::Sustain, ArpPattern::Up, 2, 0.0},
         .melody = {0.45, 6, 0.6, 8, 0.85},
         .sounds = {kPunchyKick, kPopSnare, kClosedHat, kOpenHat, kPluckBass, kWarmPad, kSquareLead, kTrianglePluck},
         .mix = {0.8f, 0.0f}, .seed = 101},
        {.file = "paper_lanterns", .title = "Paper Lanterns", .distribution = Distribution::BuiltIn, .bpm = 96,
         .key = MusicalKey(2, ScaleKind::MajorPentatonic), .verseChords = "I vi IV V", .chorusChords = "IV I ii V",
         .sections = {{K::Intro, 4}, {K::Verse, 8}, {K::Chorus, 8}, {K::Break, 4}, {K::Chorus, 8}, {K::Outro, 4}},
         .groove = {DrumStyle::HalfTime, BassStyle::Sustain, PadStyle::Sustain, ArpPattern::Broken, 2, 0.0},
         .melody = {0.35, 4, 0.45, 6, 0.9},
         .sounds = {kSoftKick, kRimSnare, kSoftHat, kSoftOpenHat, kSubBass, kSoftPad, kBell, kTrianglePluck},
         .mix = {1.0f, 0.0f}, .seed = 202},
        {.file = "neon_drift", .title = "Neon Drift", .distribution = Distribution::BuiltIn, .bpm = 124,
         .key = MusicalKey(9, ScaleKind::Minor), .verseChords = "i bVII bVI bVII", .chorusChords = "bVI bVII i i",
         .sections = {{K::Intro, 4}, {K::Verse, 8}, {K::Chorus, 8}, {K::Verse, 8}, {K::Chorus, 8}, {K::Break, 4}, {K::Chorus, 8}, {K::Outro, 4}},
         .groove = {DrumStyle::FourOnFloor, BassStyle::Octave, PadStyle::Sustain, ArpPattern::Up, 1, 0.0},
         .melody = {0.4, 8, 0.55, 10, 0.9},
         .sounds = {kPunchyKick, kBigSnare, kClosedHat, kOpenHat, kDriveBass, kWarmPad, kSawLead, kSawPluck},
         .mix = {0.9f, 0.5f}, .seed = 303},
        {.file = "marble_run", .title = "Marble Run", .distribution = Distribution::BuiltIn, .bpm = 138,
         .key = MusicalKey(4, ScaleKind::Dorian), .verseChords = "i IV i IV", .chorusChords = "bIII bVII i IV",
         .sections = {{K::Intro, 4}, {K::Verse, 8}, {K::Chorus, 8}, {K::Verse, 8}, {K::Chorus, 8}, {K::Break, 8}, {K::Chorus, 8}, {K::Outro, 4}},
         .groove = {DrumStyle::Breakbeat, BassStyle::Funk, PadStyle::Stabs, ArpPattern::Broken, 1, 0.0},
         .melody = {0.55, 4, 0.65, 6, 0.75},
         .sounds = {kTightKick, kCrackSnare, kClosedHat, kOpenHat, kFunkBass, kStabPad, kChipLead, kSquarePluck},
         .mix = {0.6f, 0.0f}, .seed = 404},
        {.file = "skyline_hop", .title = "Skyline Hop", .distribution = Distribution::BuiltIn, .bpm = 104,
         .key = MusicalKey(5, ScaleKind::Major), .verseChords = "ii7 V7 Imaj7 vi7", .chorusChords = "IVmaj7 iii7 ii7 V7",
         .sections = {{K::Intro, 4}, {K::Verse, 8}, {K::Chorus, 8}, {K::Verse, 8}, {K::Chorus, 8}, {K::Outro, 4}},
         .groove = {DrumStyle::Funk, BassStyle::Funk, PadStyle::Sustain, ArpPattern::UpDown, 2, 0.16},
         .melody = {0.5, 3, 0.6, 5, 0.8},
         .sounds = {kSoftKick, kRimSnare, kSoftHat, kSoftOpenHat, kSubBass, kSoftPad, kKeys, kTrianglePluck},
         .mix = {0.7f, 0.0f}, .seed = 505},
        {.file = "candy_cascade", .title = "Candy Cascade", .distribution = Distribution::BuiltIn, .bpm = 128,
         .key = MusicalKey(7, ScaleKind::Major), .verseChords = "I iii IV V", .chorusChords = "vi IV I V",
         .sections = {{K::Intro, 4}, {K::Verse, 8}, {K::Chorus, 8}, {K::Verse, 8}, {K::Chorus, 8}, {K::Break, 4}, {K::Chorus, 8}, {K::Outro, 4}},
         .groove = {DrumStyle::House, BassStyle::Offbeat, PadStyle::Stabs, ArpPattern::Down, 1, 0.0},
         .melody = {0.5, 9, 0.6, 11, 0.7},
         .sounds = {kPunchyKick, kClap, kClosedHat, kOpenHat, kPluckBass, kStabPad, kBell, kSawPluck},
         .mix = {0.8f, 0.4f}, .seed = 606},
        {.file = "midnight_spiral", .title = "Midnight Spiral", .distribution = Distribution::Download, .bpm = 100,
         .key = MusicalKey(1, ScaleKind::HarmonicMinor), .verseChords = "i bVII bVI V", .chorusChords = "i iv bVI V",
         .sections = {{K::Intro, 4}, {K::Verse, 8}, {K::Chorus, 8}, {K::Break, 4}, {K::Verse, 4}, {K::Chorus, 8}, {K::Outro, 4}},
         .groove = {DrumStyle::HalfTime, BassStyle::Sustain, PadStyle::Sustain, ArpPattern::UpDown, 2, 0.0},
         .melody = {0.4, 5, 0.5, 7, 0.9},
         .sounds = {kDeepKick, kBigSnare, kClosedHat, kOpenHat, kSubBass, kDarkPad, kSawLead, kSawPluck},
         .mix = {1.0f, 0.0f}, .seed = 707},
        {.file = "glass_garden", .title = "Glass Garden", .distribution = Distribution::Download, .bpm = 108,
         .key = MusicalKey(8, ScaleKind::Lydian), .verseChords = "Imaj7 II Imaj7 II", .chorusChords = "vi V II Imaj7",
         .sections = {{K::Intro, 4}, {K::Verse, 8}, {K::Chorus, 8}, {K::Break, 4}, {K::Verse, 4}, {K::Chorus, 8}, {K::Outro, 4}},
         .groove = {DrumStyle::Sparse, BassStyle::Sustain, PadStyle::Sustain, ArpPattern::Broken, 2, 0.0},
         .melody = {0.35, 9, 0.45, 11, 0.9},
         .sounds = {kSoftKick, kRimSnare, kSoftHat, kSoftOpenHat, kSubBass, kSoftPad, kGlass, kBell},
         .mix = {1.0f, 0.0f}, .seed = 808},
        {.file = "tidal_pulse", .title = "Tidal Pulse", .distribution = Distribution::Download, .bpm = 120,
         .key = MusicalKey(6, ScaleKind::Minor), .verseChords = "i7 iv7 i7 iv7", .chorusChords = "bVImaj7 bVII i7 i7",
         .sections = {{K::Intro, 4}, {K::Verse, 8}, {K::Chorus, 8}, {K::Verse, 8}, {K::Chorus, 8}, {K::Break, 4}, {K::Chorus, 8}, {K::Outro, 4}},
         .groove = {DrumStyle::House, BassStyle::Offbeat, PadStyle::Stabs, ArpPattern::UpDown, 2, 0.0},
         .melody = {0.35, 9, 0.45, 11, 0.9},
         .sounds = {kDeepKick, kClap, kClosedHat, kOpenHat, kSubBass, kOrganStab, kSoftLead, kTrianglePluck},
         .mix = {0.8f, 0.6f}, .seed = 909},
        {.file = "copper_comet", .title = "Copper Comet", .distribution = Distribution::Download, .bpm = 150,
         .key = MusicalKey(3, ScaleKind::Minor), .verseChords = "i iv bVII bIII", .chorusChords = "bVI bVII i v",
         .sections = {{K::Intro, 8}, {K::Verse, 8}, {K::Chorus, 8}, {K::Verse, 8}, {K::Chorus, 8}, {K::Break, 8}, {K::Chorus, 8}, {K::Outro, 8}},
         .groove = {DrumStyle::Rush, BassStyle::Rolling, PadStyle::Sustain, ArpPattern::Up, 1, 0.0},
         .melody = {0.5, 4, 0.6, 6, 0.8},
         .sounds = {kTightKick, kCrackSnare, kClosedHat, kOpenHat, kDriveBass, kWarmPad, kChipLead, kSquarePluck},
         .mix = {0.6f, 0.3f}, .seed = 1010},
        {.file = "velvet_voltage", .title = "Velvet Voltage", .distribution = Distribution::Download, .bpm = 98,
         .key = MusicalKey(10, ScaleKind::Dorian), .verseChords = "i7 IV7 i7 IV7", .chorusChords = "bIIImaj7 IV7 i7 bVII",
         .sections = {{K::Intro, 4}, {K::Verse, 8}, {K::Chorus, 8}, {K::Break, 4}, {K::Verse, 4}, {K::Chorus, 8}, {K::Outro, 4}},
         .groove = {DrumStyle::Funk, BassStyle::Funk, PadStyle::Stabs, ArpPattern::Up, 2, 0.12},
         .melody = {0.5, 7, 0.6, 9, 0.8},
         .sounds = {kPunchyKick, kPopSnare, kClosedHat, kOpenHat, kFunkBass, kOrganStab, kSawLead, kKeys},
         .mix = {0.6f, 0.0f}, .seed = 1111},
        {.file = "aurora_tumble", .title = "Aurora Tumble", .distribution = Distribution::Download, .bpm = 132,
         .key = MusicalKey(11, ScaleKind::Minor), .verseChords = "i bVI bIII bVII", .chorusChords = "bVI bIII bVII i",
         .sections = {{K::Intro, 8}, {K::Verse, 8}, {K::Chorus, 8}, {K::Break, 8}, {K::Chorus, 8}, {K::Chorus, 8}, {K::Outro, 8}},
         .groove = {DrumStyle::FourOnFloor, BassStyle::Rolling, PadStyle::Sustain, ArpPattern::UpDown, 1, 0.0},
         .melody = {0.45, 7, 0.55, 9, 0.9},
         .sounds = {kDeepKick, kClap, kClosedHat, kOpenHat, kDriveBass, kSuperSawPad, kSuperLead, kSawPluck},
         .mix = {1.0f, 0.55f}, .seed = 1212},
    };
}

} // namespace

// The reference stays valid until static objects are destroyed at program exit, so callers may
// keep pointers to the plans.
const std::vector<SongPlan>& SongCatalogue::All()
{
    // Initialised once, even when several threads make the first call together. If building
    // throws, the next call tries again.
    static const std::vector<SongPlan> catalogue = BuildCatalogue();
    return catalogue;
}

} // namespace audiogen
