/*
 * Holds the instrument sounds as compile-time constants, grouped by drums, bass, chords and
 * melodic voices, with a later group that adds to each. A SoundSet in SongPlan.h stores its
 * patches by value, so a changed number here reaches each song built from that constant. The
 * HiHatPatch type fills both the closed and the open hat slot, and LeadPatch both the lead and the
 * arpeggio. Named fields must stay in the order their struct declares them, while the four
 * envelope numbers go by position alone: attack, decay, sustain level, release.
 */
#pragma once

#include "BassSynth.h"
#include "HiHat.h"
#include "KickDrum.h"
#include "LeadSynth.h"
#include "PadSynth.h"
#include "SnareDrum.h"

// The instrument sounds the songs are made of; each song picks its kit, bass, chords and voices from here.
namespace audiogen::palette {

// Drums.
inline constexpr KickPatch kPunchyKick{
    .startHz = 165.0, .endHz = 52.0, .sweepSeconds = 0.03, .decaySeconds = 0.1, .click = 0.25f, .drive = 1.6f};
// The pitch falls from 140 to 46 Hz, about 19 semitones, over a longer sweep and decay than
// kPunchyKick, with less click and drive, so there is more body and less attack.
inline constexpr KickPatch kDeepKick{
    .startHz = 140.0, .endHz = 46.0, .sweepSeconds = 0.04, .decaySeconds = 0.14, .click = 0.15f, .drive = 1.3f};
// The drop from 120 to 55 Hz is only about 13.5 semitones, and click and drive are the lowest of
// the kicks, which leaves a rounded thump.
inline constexpr KickPatch kSoftKick{
    .startHz = 120.0, .endHz = 55.0, .sweepSeconds = 0.03, .decaySeconds = 0.08, .click = 0.08f, .drive = 1.0f};
// Highest start, shortest sweep and shortest decay of the kicks, with the most click and drive. At
// 120 bpm a sixteenth lasts 0.125 s, so its 0.07 s decay fits inside one step.
inline constexpr KickPatch kTightKick{
    .startHz = 190.0, .endHz = 58.0, .sweepSeconds = 0.022, .decaySeconds = 0.07, .click = 0.3f, .drive = 1.8f};

// In each snare the noise passes between the highpass and the lowpass frequency, so the first must
// stay below the second; here the band is 1500 to 9000 Hz.
inline constexpr SnarePatch kPopSnare{.toneHz = 190.0,
                                      .toneDecay = 0.04,
                                      .noiseDecay = 0.07,
                                      .noiseHighpassHz = 1500.0,
                                      .noiseLowpassHz = 9000.0,
                                      .toneLevel = 0.45f,
                                      .noiseLevel = 0.8f};
// Noise decays in 0.11 s against 0.07 s for kPopSnare, and both band edges sit lower, so it sounds
// longer and heavier.
inline constexpr SnarePatch kBigSnare{.toneHz = 175.0,
                                      .toneDecay = 0.05,
                                      .noiseDecay = 0.11,
                                      .noiseHighpassHz = 1200.0,
                                      .noiseLowpassHz = 8000.0,
                                      .toneLevel = 0.5f,
                                      .noiseLevel = 0.9f};
// The one snare whose tone is louder than its noise, 0.6 against 0.45. With a 330 Hz tone, the
// highest of the snares, it is heard as a pitched knock.
inline constexpr SnarePatch kRimSnare{.toneHz = 330.0,
                                      .toneDecay = 0.025,
                                      .noiseDecay = 0.04,
                                      .noiseHighpassHz = 2500.0,
                                      .noiseLowpassHz = 7000.0,
                                      .toneLevel = 0.6f,
                                      .noiseLevel = 0.45f};
// Noise outweighs the tone by more than two to one, and the band reaches up to 10000 Hz, so it
// reads as a bright crack with little drum body.
inline constexpr SnarePatch kCrackSnare{.toneHz = 215.0,
                                        .toneDecay = 0.03,
                                        .noiseDecay = 0.06,
                                        .noiseHighpassHz = 2000.0,
                                        .noiseLowpassHz = 10000.0,
                                        .toneLevel = 0.35f,
                                        .noiseLevel = 0.9f};
// Nearly all noise: the 160 Hz tone has level 0.15 and a 0.015 s decay, which is about 2.4 cycles,
// too short to be heard as a clear pitch.
inline constexpr SnarePatch kClap{.toneHz = 160.0,
                                  .toneDecay = 0.015,
                                  .noiseDecay = 0.08,
                                  .noiseHighpassHz = 1000.0,
                                  .noiseLowpassHz = 5000.0,
                                  .toneLevel = 0.15f,
                                  .noiseLevel = 1.0f};

// Pairs with kOpenHat, which has the same metallic share, so the two sound like one instrument;
// change that value in both or they drift apart.
inline constexpr HiHatPatch kClosedHat{.decaySeconds = 0.016, .highpassHz = 7500.0, .metallic = 0.4f};
// Shorter, higher and less metallic than kClosedHat; its open partner with the same metallic share
// is kSoftOpenHat.
inline constexpr HiHatPatch kSoftHat{.decaySeconds = 0.012, .highpassHz = 8500.0, .metallic = 0.2f};
// Decays five times as long as kClosedHat, 0.08 s against 0.016 s, and its highpass is 1000 Hz
// lower, which lets more body through.
inline constexpr HiHatPatch kOpenHat{.decaySeconds = 0.08, .highpassHz = 6500.0, .metallic = 0.4f};
// Keeps the same relation to kSoftHat as kOpenHat has to kClosedHat: five times the decay, 0.06 s
// against 0.012 s, and a highpass 1000 Hz lower.
inline constexpr HiHatPatch kSoftOpenHat{.decaySeconds = 0.06, .highpassHz = 7500.0, .metallic = 0.2f};

// Bass.
inline constexpr BassPatch kPluckBass{.wave = Waveform::Saw,
                                      .subLevel = 0.6f,
                                      .cutoffHz = 300.0,
                                      .filterEnvHz = 1400.0,
                                      .filterDecay = 0.12,
                                      .resonance = 1.0,
                                      .envelope = {0.004, 0.2, 0.6, 0.05},
                                      .drive = 1.2f};
// A triangle has weak overtones and the filter sweep is only 300 Hz, so the weight comes from the
// sub level. The 0.85 sustain, highest of the basses, keeps long notes full.
inline constexpr BassPatch kSubBass{.wave = Waveform::Triangle,
                                    .subLevel = 0.8f,
                                    .cutoffHz = 700.0,
                                    .filterEnvHz = 300.0,
                                    .filterDecay = 0.1,
                                    .resonance = 0.7,
                                    .envelope = {0.006, 0.3, 0.85, 0.08},
                                    .drive = 1.0f};
// The sweep of 2000 Hz over a 400 Hz cutoff opens the filter to about six times its resting point
// and closes within 0.08 s, so quick repeated notes stay separate.
inline constexpr BassPatch kDriveBass{.wave = Waveform::Saw,
                                      .subLevel = 0.5f,
                                      .cutoffHz = 400.0,
                                      .filterEnvHz = 2000.0,
                                      .filterDecay = 0.08,
                                      .resonance = 1.2,
                                      .envelope = {0.003, 0.12, 0.55, 0.04},
                                      .drive = 1.5f};
// A square wave has only odd harmonics, which gives a hollower tone than the saw basses. The short
// filter decay and the resonance of 1.4 put a small quack on each note's start.
inline constexpr BassPatch kFunkBass{.wave = Waveform::Square,
                                     .subLevel = 0.6f,
                                     .cutoffHz = 350.0,
                                     .filterEnvHz = 1600.0,
                                     .filterDecay = 0.09,
                                     .resonance = 1.4,
                                     .envelope = {0.003, 0.15, 0.5, 0.04},
                                     .drive = 1.3f};

// Chords.
inline constexpr PadPatch kWarmPad{.wave = Waveform::Saw,
                                   .voices = 5,
                                   .detuneCents = 14.0,
                                   .cutoffHz = 1800.0,
                                   .resonance = 0.7,
                                   .envelope = {0.4, 0.8, 0.8, 0.9},
                                   .width = 0.7f};
// The triangle's overtones fall off fast, the third being a ninth of the fundamental where a saw
// has a third, so it stays mellow although its cutoff is above that of kWarmPad.
inline constexpr PadPatch kSoftPad{.wave = Waveform::Triangle,
                                   .voices = 4,
                                   .detuneCents = 8.0,
                                   .cutoffHz = 3000.0,
                                   .resonance = 0.7,
                                   .envelope = {0.5, 1.0, 0.85, 1.2},
                                   .width = 0.8f};
// The 900 Hz cutoff, lowest of the pads, removes most of the saw's brightness, and the 18 cent
// detune gives slow movement instead. The 0.6 s attack needs long chords to open fully.
inline constexpr PadPatch kDarkPad{.wave = Waveform::Saw,
                                   .voices = 5,
                                   .detuneCents = 18.0,
                                   .cutoffHz = 900.0,
                                   .resonance = 0.9,
                                   .envelope = {0.6, 1.0, 0.8, 1.2},
                                   .width = 0.8f};
// Has the most voices and the widest detune of the pads; 22 cents at 440 Hz is about 5.6 Hz. The
// 0.08 s attack lets it speak much sooner than the other saw pads meant for held chords.
inline constexpr PadPatch kSuperSawPad{.wave = Waveform::Saw,
                                       .voices = 7,
                                       .detuneCents = 22.0,
                                       .cutoffHz = 3500.0,
                                       .resonance = 0.7,
                                       .envelope = {0.08, 0.5, 0.85, 0.5},
                                       .width = 0.9f};
// The 4 ms attack and the low 0.3 sustain make a chord that hits and drops back, which suits the
// chopped pad styles. Held for a whole bar it would mostly be heard at its quiet sustain level.
inline constexpr PadPatch kStabPad{.wave = Waveform::Saw,
                                   .voices = 4,
                                   .detuneCents = 10.0,
                                   .cutoffHz = 2200.0,
                                   .resonance = 1.0,
                                   .envelope = {0.004, 0.18, 0.3, 0.12},
                                   .width = 0.6f};
inline constexpr PadPatch kOrganStab{.wave = Waveform::Square,
                                     .voices = 3,
                                     .detuneCents = 6.0,
                                     .cutoffHz = 1600.0,
                                     .resonance = 0.8,
                                     .envelope = {0.004, 0.25, 0.4, 0.1},
                                     .width = 0.5f};

// Melodic voices.
inline constexpr LeadPatch kSquareLead{.wave = Waveform::Square,
                                       .detuneCents = 0.0,
                                       .fmIndex = 0.0,
                                       .fmRatio = 1.0,
                                       .fmDecay = 1.0,
                                       .cutoffHz = 2500.0,
                                       .filterEnvHz = 2500.0,
                                       .filterDecay = 0.15,
                                       .resonance = 0.8,
                                       .envelope = {0.005, 0.2, 0.6, 0.12},
                                       .vibratoCents = 15.0,
                                       .vibratoRate = 5.5,
                                       .vibratoDelay = 0.18};
// Two-sided brightness: a detuned saw for width and a 3000 Hz filter sweep above a 2200 Hz cutoff
// for the attack. With fmIndex at 0 there is no frequency modulation, so fmRatio and fmDecay have
// nothing to shape.
inline constexpr LeadPatch kSawLead{.wave = Waveform::Saw,
                                    .detuneCents = 9.0,
                                    .fmIndex = 0.0,
                                    .fmRatio = 1.0,
                                    .fmDecay = 1.0,
                                    .cutoffHz = 2200.0,
                                    .filterEnvHz = 3000.0,
                                    .filterDecay = 0.2,
                                    .resonance = 0.9,
                                    .envelope = {0.01, 0.3, 0.7, 0.2},
                                    .vibratoCents = 20.0,
                                    .vibratoRate = 5.2,
                                    .vibratoDelay = 0.2};
// The widest detune of the lead patches, 14 cents, over a cutoff that already rests at 4000 Hz, so
// the tone stays bright after the sweep has ended.
inline constexpr LeadPatch kSuperLead{.wave = Waveform::Saw,
                                      .detuneCents = 14.0,
                                      .fmIndex = 0.0,
                                      .fmRatio = 1.0,
                                      .fmDecay = 1.0,
                                      .cutoffHz = 4000.0,
                                      .filterEnvHz = 2000.0,
                                      .filterDecay = 0.3,
                                      .resonance = 0.7,
                                      .envelope = {0.01, 0.4, 0.75, 0.25},
                                      .vibratoCents = 12.0,
                                      .vibratoRate = 5.0,
                                      .vibratoDelay = 0.25};
// With filterEnvHz at 0 the cutoff stays at 6000 Hz and filterDecay has no effect. Character comes
// from the vibrato, the deepest and fastest of the leads: 25 cents is a quarter of a semitone.
inline constexpr LeadPatch kChipLead{.wave = Waveform::Square,
                                     .detuneCents = 0.0,
                                     .fmIndex = 0.0,
                                     .fmRatio = 1.0,
                                     .fmDecay = 1.0,
                                     .cutoffHz = 6000.0,
                                     .filterEnvHz = 0.0,
                                     .filterDecay = 1.0,
                                     .resonance = 0.7,
                                     .envelope = {0.003, 0.1, 0.7, 0.06},
                                     .vibratoCents = 25.0,
                                     .vibratoRate = 6.0,
                                     .vibratoDelay = 0.12};
// The gentle counterpart of kSuperLead, with the same vibrato: a triangle instead of a saw, a
// smaller sweep and a 0.02 s attack that softens the start of each note.
inline constexpr LeadPatch kSoftLead{.wave = Waveform::Triangle,
                                     .detuneCents = 6.0,
                                     .fmIndex = 0.0,
                                     .fmRatio = 1.0,
                                     .fmDecay = 1.0,
                                     .cutoffHz = 3000.0,
                                     .filterEnvHz = 1000.0,
                                     .filterDecay = 0.2,
                                     .resonance = 0.7,
                                     .envelope = {0.02, 0.3, 0.8, 0.25},
                                     .vibratoCents = 12.0,
                                     .vibratoRate = 5.0,
                                     .vibratoDelay = 0.25};
// A ratio of 3.5 puts partials between the harmonics, which makes the metallic ring: for a 440 Hz
// note the modulator runs at 1540 Hz and the first sidebands fall at 1980 and 1100 Hz. fmDecay is
// shorter than the envelope's decay, so the ring fades to a purer tone.
inline constexpr LeadPatch kBell{.wave = Waveform::Sine,
                                 .detuneCents = 0.0,
                                 .fmIndex = 2.5,
                                 .fmRatio = 3.5,
                                 .fmDecay = 0.3,
                                 .cutoffHz = 10000.0,
                                 .filterEnvHz = 0.0,
                                 .filterDecay = 1.0,
                                 .resonance = 0.7,
                                 .envelope = {0.002, 0.9, 0.0, 0.5},
                                 .vibratoCents = 0.0,
                                 .vibratoRate = 1.0,
                                 .vibratoDelay = 0.0};
// The whole ratio of 5 keeps the sidebands on harmonics, the first at 4 and 6 times the note, so
// it is clearer than kBell. Its 1.2 s decay is the longest of the leads; notes in quick runs will
// overlap.
inline constexpr LeadPatch kGlass{.wave = Waveform::Sine,
                                  .detuneCents = 0.0,
                                  .fmIndex = 1.6,
                                  .fmRatio = 5.0,
                                  .fmDecay = 0.5,
                                  .cutoffHz = 11000.0,
                                  .filterEnvHz = 0.0,
                                  .filterDecay = 1.0,
                                  .resonance = 0.7,
                                  .envelope = {0.003, 1.2, 0.0, 0.6},
                                  .vibratoCents = 4.0,
                                  .vibratoRate = 4.0,
                                  .vibratoDelay = 0.3};
// A ratio of 1 places the sidebands on the ordinary harmonic series, and the modulation dies in
// 0.25 s, so a note starts bright and turns mellow. The 0.3 sustain keeps a held note sounding,
// unlike kBell.
inline constexpr LeadPatch kKeys{.wave = Waveform::Sine,
                                 .detuneCents = 0.0,
                                 .fmIndex = 1.8,
                                 .fmRatio = 1.0,
                                 .fmDecay = 0.25,
                                 .cutoffHz = 6000.0,
                                 .filterEnvHz = 0.0,
                                 .filterDecay = 1.0,
                                 .resonance = 0.7,
                                 .envelope = {0.003, 0.8, 0.3, 0.25},
                                 .vibratoCents = 0.0,
                                 .vibratoRate = 1.0,
                                 .vibratoDelay = 0.0};
inline constexpr LeadPatch kSawPluck{.wave = Waveform::Saw,
                                     .detuneCents = 0.0,
                                     .fmIndex = 0.0,
                                     .fmRatio = 1.0,
                                     .fmDecay = 1.0,
                                     .cutoffHz = 500.0,
                                     .filterEnvHz = 4000.0,
                                     .filterDecay = 0.08,
                                     .resonance = 1.0,
                                     .envelope = {0.002, 0.18, 0.0, 0.12},
                                     .vibratoCents = 0.0,
                                     .vibratoRate = 1.0,
                                     .vibratoDelay = 0.0};
// The filter stays still here, so the volume envelope alone shapes the pluck. Raising the cutoff
// would change little, as a triangle has few strong overtones to let through.
inline constexpr LeadPatch kTrianglePluck{.wave = Waveform::Triangle,
                                          .detuneCents = 0.0,
                                          .fmIndex = 0.0,
                                          .fmRatio = 1.0,
                                          .fmDecay = 1.0,
                                          .cutoffHz = 5000.0,
                                          .filterEnvHz = 0.0,
                                          .filterDecay = 1.0,
                                          .resonance = 0.7,
                                          .envelope = {0.002, 0.25, 0.0, 0.15},
                                          .vibratoCents = 0.0,
                                          .vibratoRate = 1.0,
                                          .vibratoDelay = 0.0};
// Shorter than kSawPluck in both filter and volume decay, and the higher 1200 Hz resting cutoff
// leaves more tone once the sweep is over.
inline constexpr LeadPatch kSquarePluck{.wave = Waveform::Square,
                                        .detuneCents = 0.0,
                                        .fmIndex = 0.0,
                                        .fmRatio = 1.0,
                                        .fmDecay = 1.0,
                                        .cutoffHz = 1200.0,
                                        .filterEnvHz = 3000.0,
                                        .filterDecay = 0.06,
                                        .resonance = 0.9,
                                        .envelope = {0.002, 0.15, 0.0, 0.1},
                                        .vibratoCents = 0.0,
                                        .vibratoRate = 1.0,
                                        .vibratoDelay = 0.0};

// Sounds the second wave of songs brought in.
inline constexpr KickPatch kBoomKick{
    .startHz = 150.0, .endHz = 50.0, .sweepSeconds = 0.035, .decaySeconds = 0.12, .click = 0.2f, .drive = 1.4f};
// Starts and ends lowest of the kicks and decays longest. At 120 bpm 0.35 s is nearly three
// sixteenths, so close kicks run into each other and into the bass.
inline constexpr KickPatch kLongKick{
    .startHz = 110.0, .endHz = 42.0, .sweepSeconds = 0.06, .decaySeconds = 0.35, .click = 0.1f, .drive = 1.5f};
// The noise band, 900 to 4500 Hz, has the lowest edges of the snares, and its 0.12 s decay is the
// longest, which gives a dull, worn sound.
inline constexpr SnarePatch kDustySnare{.toneHz = 200.0,
                                        .toneDecay = 0.04,
                                        .noiseDecay = 0.12,
                                        .noiseHighpassHz = 900.0,
                                        .noiseLowpassHz = 4500.0,
                                        .toneLevel = 0.4f,
                                        .noiseLevel = 0.85f};
// The opposite of kDustySnare: both band edges are the highest of the snares, 3000 and 11000 Hz,
// and the noise is gone in 0.05 s.
inline constexpr SnarePatch kSnapSnare{.toneHz = 240.0,
                                       .toneDecay = 0.02,
                                       .noiseDecay = 0.05,
                                       .noiseHighpassHz = 3000.0,
                                       .noiseLowpassHz = 11000.0,
                                       .toneLevel = 0.3f,
                                       .noiseLevel = 1.0f};
// Shortest decay and highest highpass of the hats, so even fast runs of sixteenths stay thin and
// separate.
inline constexpr HiHatPatch kTickHat{.decaySeconds = 0.01, .highpassHz = 9000.0, .metallic = 0.5f};
// A closed hat by its length, 0.022 s, yet with a highpass as low as that of kLongOpenHat, so it
// is fuller than the other short hats.
inline constexpr HiHatPatch kDarkHat{.decaySeconds = 0.022, .highpassHz = 6000.0, .metallic = 0.3f};
// At 120 bpm its 0.14 s decay outlasts a sixteenth of 0.125 s, so it still rings when the next
// step begins.
inline constexpr HiHatPatch kLongOpenHat{.decaySeconds = 0.14, .highpassHz = 6000.0, .metallic = 0.5f};

// The sweep carries the sound: 2500 Hz over a 250 Hz cutoff, about eleven times the resting point,
// with the strongest resonance of the basses. The sub level is the lowest of them, so raise that
// first if the low end feels thin.
inline constexpr BassPatch kAcidBass{.wave = Waveform::Saw,
                                     .subLevel = 0.3f,
                                     .cutoffHz = 250.0,
                                     .filterEnvHz = 2500.0,
                                     .filterDecay = 0.15,
                                     .resonance = 2.5,
                                     .envelope = {0.003, 0.15, 0.6, 0.05},
                                     .drive = 1.6f};
// A sine has no overtones of its own, so the drive, highest of the basses, is what adds some. The
// filter does not move, since filterEnvHz is 0, and filterDecay therefore has no effect.
inline constexpr BassPatch kBoomBass{.wave = Waveform::Sine,
                                     .subLevel = 1.0f,
                                     .cutoffHz = 400.0,
                                     .filterEnvHz = 0.0,
                                     .filterDecay = 0.1,
                                     .resonance = 0.7,
                                     .envelope = {0.003, 0.6, 0.7, 0.15},
                                     .drive = 1.8f};
// The sweep only doubles the 600 Hz cutoff, one octave, but takes 0.3 s to close, the slowest of
// the basses, so the tone darkens through the note instead of snapping.
inline constexpr BassPatch kGrowlBass{.wave = Waveform::Saw,
                                      .subLevel = 0.7f,
                                      .cutoffHz = 600.0,
                                      .filterEnvHz = 600.0,
                                      .filterDecay = 0.3,
                                      .resonance = 0.9,
                                      .envelope = {0.005, 0.3, 0.8, 0.08},
                                      .drive = 1.4f};

// The slowest pad: at 120 bpm a bar lasts 2 s, so its 0.8 s attack fills 40 percent of a one-bar
// chord and the 1.5 s release hangs over the next. On chords of an eighth, 0.25 s, it would never
// reach full level.
inline constexpr PadPatch kAiryPad{.wave = Waveform::Triangle,
                                   .voices = 6,
                                   .detuneCents = 12.0,
                                   .cutoffHz = 4500.0,
                                   .resonance = 0.7,
                                   .envelope = {0.8, 1.0, 0.9, 1.5},
                                   .width = 0.9f};
// Three voices only 4 cents apart, the smallest detune of the pads, give an almost steady tone.
// The 0.9 sustain holds it level like an organ, where kOrganStab falls to 0.4.
inline constexpr PadPatch kReedOrgan{.wave = Waveform::Square,
                                     .voices = 3,
                                     .detuneCents = 4.0,
                                     .cutoffHz = 1200.0,
                                     .resonance = 0.7,
                                     .envelope = {0.02, 0.3, 0.9, 0.2},
                                     .width = 0.5f};

// The 0.06 s attack, slowest of the leads, imitates breath and takes about half a sixteenth at 120
// bpm, so very fast lines lose their edge.
inline constexpr LeadPatch kFlute{.wave = Waveform::Triangle,
                                  .detuneCents = 0.0,
                                  .fmIndex = 0.0,
                                  .fmRatio = 1.0,
                                  .fmDecay = 1.0,
                                  .cutoffHz = 2500.0,
                                  .filterEnvHz = 800.0,
                                  .filterDecay = 0.3,
                                  .resonance = 0.7,
                                  .envelope = {0.06, 0.3, 0.85, 0.2},
                                  .vibratoCents = 18.0,
                                  .vibratoRate = 5.0,
                                  .vibratoDelay = 0.15};
// The modulation lasts only 0.08 s, so the bright part is a knock at the start and a nearly pure
// sine follows. The ratio of 4 puts the first sidebands at 3 and 5 times the note.
inline constexpr LeadPatch kMarimba{.wave = Waveform::Sine,
                                    .detuneCents = 0.0,
                                    .fmIndex = 1.2,
                                    .fmRatio = 4.0,
                                    .fmDecay = 0.08,
                                    .cutoffHz = 8000.0,
                                    .filterEnvHz = 0.0,
                                    .filterDecay = 1.0,
                                    .resonance = 0.7,
                                    .envelope = {0.001, 0.35, 0.0, 0.2},
                                    .vibratoCents = 0.0,
                                    .vibratoRate = 1.0,
                                    .vibratoDelay = 0.0};
// Rests at a 900 Hz cutoff, lowest of the leads that sustain, and the sweep adds up to 2500 Hz, so
// each note opens bright and settles dark. The vibrato waits 0.3 s and touches only longer notes.
inline constexpr LeadPatch kBrass{.wave = Waveform::Saw,
                                  .detuneCents = 7.0,
                                  .fmIndex = 0.0,
                                  .fmRatio = 1.0,
                                  .fmDecay = 1.0,
                                  .cutoffHz = 900.0,
                                  .filterEnvHz = 2500.0,
                                  .filterDecay = 0.25,
                                  .resonance = 0.8,
                                  .envelope = {0.03, 0.3, 0.8, 0.15},
                                  .vibratoCents = 10.0,
                                  .vibratoRate = 5.5,
                                  .vibratoDelay = 0.3};
// The highest resonance and the shortest filter decay of the leads give a sharp snap on each note.
// With a sustain of 0 and a 0.12 s decay, rhythm comes from the note starts, not from their
// lengths.
inline constexpr LeadPatch kClav{.wave = Waveform::Square,
                                 .detuneCents = 0.0,
                                 .fmIndex = 0.0,
                                 .fmRatio = 1.0,
                                 .fmDecay = 1.0,
                                 .cutoffHz = 2500.0,
                                 .filterEnvHz = 4000.0,
                                 .filterDecay = 0.05,
                                 .resonance = 1.2,
                                 .envelope = {0.001, 0.12, 0.0, 0.08},
                                 .vibratoCents = 0.0,
                                 .vibratoRate = 1.0,
                                 .vibratoDelay = 0.0};

}  // namespace audiogen::palette
