// Tests of the audio asset generators (tools/audiogen): the Ogg Vorbis writer, the pieces that keep the
// music clean and in tune, and the song and sound-effect contracts the game depends on.

#include "AudioBuffer.h"
#include "Chord.h"
#include "Envelope.h"
#include "MusicalKey.h"
#include "OggVorbisReader.h"
#include "OggVorbisWriter.h"
#include "SoftLimiter.h"
#include "SongCatalogue.h"
#include "SongComposer.h"
#include "SoundEffectDesigner.h"
#include "Tempo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace audiogen;
namespace fs = std::filesystem;

namespace {

// Fills every channel with the same tone, starting at phase zero and peaking at the amplitude. The
// length is cut down to whole frames.
AudioBuffer Sine(int channels, double hz, double seconds, float amplitude) {
    AudioBuffer audio(channels, static_cast<std::size_t>(seconds * kSampleRate));
    for (int c = 0; c < channels; ++c) {
        auto samples = audio.Channel(c);
        for (std::size_t i = 0; i < audio.Frames(); ++i) {
            samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kSampleRate));
        }
    }
    return audio;
}

// Upward zero crossings per second of the middle of a channel, away from the codec's start and end.
double MeasuredFrequency(std::span<const float> samples) {
    // Only the middle half is measured. For one second at 440 Hz that is 22050 frames with about
    // 220 crossings, and 220 * 44100 / 22050 gives 440 again.
    const std::size_t from = samples.size() / 4;
    const std::size_t to = samples.size() * 3 / 4;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        // Counting upward crossings alone gives one per cycle; a sample of exactly zero belongs to
        // the upper side, so it cannot be counted twice.
        crossings += (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ? 1 : 0;
    }
    return crossings * static_cast<double>(kSampleRate) / static_cast<double>(to - from);
}

// The root of the mean square, summed in double so that long clips don't lose small terms. The
// span must not be empty, since the sum is divided by its length.
double Rms(std::span<const float> samples) {
    double energy = 0.0;
    for (float s : samples) {
        energy += static_cast<double>(s) * s;
    }
    return std::sqrt(energy / static_cast<double>(samples.size()));
}

// A folder of its own for each test, removed afterwards.
class TemporaryFolder {
public:
    // Only chooses the path and creates nothing, so a test makes the folder itself or leaves that
    // to the code it tries. It must be built inside a running test, because the name comes from
    // the current one.
    TemporaryFolder() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterised tests contain a slash before the case index, which would
        // otherwise split the path into two folders.
        std::replace(name.begin(), name.end(), '/', '_');
        _path = fs::temp_directory_path() / ("audiogen_test_" + std::to_string(::getpid()) + "_" + name);
    }
    // Removing a folder that was never created is not an error, so this also suits a test that
    // wrote nothing.
    ~TemporaryFolder() { fs::remove_all(_path); }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

}  // namespace

struct RoundTripCase {
    int channels;
    double hz;
    double seconds;
};

// Lets the test framework print a failing case in words instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const RoundTripCase& c) {
    return out << c.channels << " channel(s), " << c.hz << " Hz, " << c.seconds << " s";
}

class OggVorbisRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(OggVorbisRoundTrip, KeepsLengthPitchAndLevel) {
    const RoundTripCase& c = GetParam();
    const AudioBuffer original = Sine(c.channels, c.hz, c.seconds, 0.5f);
    TemporaryFolder folder;
    // Neither the folder nor its nested child exists yet, so the writer has to create the parents
    // of its target.
    const fs::path path = folder.Path() / "nested" / "tone.ogg";

    OggVorbisWriter(0.2f).Write(original, "Tone", path);
    const AudioBuffer decoded = OggVorbisReader::Read(path);

    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
    ASSERT_EQ(decoded.Channels(), c.channels);
    EXPECT_EQ(decoded.SampleRate(), kSampleRate);
    // Vorbis works in blocks, yet the decoded length must match to the frame, without padding at
    // the end.
    EXPECT_EQ(decoded.Frames(), original.Frames());
    for (int ch = 0; ch < c.channels; ++ch) {
        EXPECT_NEAR(MeasuredFrequency(decoded.Channel(ch)), c.hz, c.hz * 0.01);
        // A sine's level is its peak over the root of two, here 0.5 / 1.414 = 0.354. The tolerance
        // allows for what the lossy codec changes.
        EXPECT_NEAR(Rms(decoded.Channel(ch)), 0.5 / std::numbers::sqrt2, 0.03);
    }
}

// The cases cover mono and stereo and a clip as short as 0.3 s.
INSTANTIATE_TEST_SUITE_P(Tones, OggVorbisRoundTrip,
                         ::testing::Values(RoundTripCase{1, 440.0, 1.0}, RoundTripCase{2, 1000.0, 2.5},
                                           RoundTripCase{2, 220.0, 0.3}));

TEST(OggVorbisWriter, SameAudioAndTitleGiveTheSameBytes) {
    const AudioBuffer tone = Sine(2, 330.0, 0.5, 0.4f);
    const OggVorbisWriter writer(0.3f);
    // Ogg pages carry a stream serial number; one drawn at random for each encoding would already
    // make the two results differ.
    EXPECT_EQ(writer.Encode(tone, "Same"), writer.Encode(tone, "Same"));
}

TEST(OggVorbisReader, RefusesAFileThatIsNotVorbis) {
    TemporaryFolder folder;
    fs::create_directories(folder.Path());
    const fs::path path = folder.Path() / "noise.ogg";
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the reader opens it.
    std::ofstream(path) << "this is not an ogg stream";
    EXPECT_THROW(OggVorbisReader::Read(path), std::runtime_error);
}

TEST(SoftLimiter, HoldsPeaksUnderTheCeilingWithoutTouchingQuietPassages) {
    // A quiet tone with a loud burst in its middle.
    AudioBuffer audio = Sine(2, 200.0, 1.0, 0.4f);
    for (int c = 0; c < 2; ++c) {
        auto samples = audio.Channel(c);
        // The burst is 441 frames, or 10 ms, starting half a second in. It lifts the peak from 0.4
        // to 3.2, four times the ceiling.
        for (std::size_t i = 22050; i < 22050 + 441; ++i) {
            samples[i] *= 8.0f;
        }
    }
    // The limiter works in place, so the input is copied first for the comparison.
    const AudioBuffer original = audio;
    SoftLimiter(0.8f, 0.005, 0.1).Process(audio);

    EXPECT_LE(audio.Peak(), 0.8f);
    const auto before = original.Channel(0);
    const auto after = audio.Channel(0);
    // Stops 2050 frames before the burst, about 46 ms, to leave room for the gain to start falling
    // early. Up to there the samples must be identical and not merely close.
    for (std::size_t i = 0; i < 20000; ++i) {
        ASSERT_EQ(after[i], before[i]) << "gain changed long before the burst at frame " << i;
    }
    // Limiting, not clipping: the gain rides down smoothly, so the waveform keeps its shape.
    int pinned = 0;
    for (std::size_t i = 0; i < audio.Frames(); ++i) {
        pinned += std::abs(after[i]) >= 0.8f ? 1 : 0;
    }
    // Plain clipping of a 3.2 sine at 0.8 would pin roughly 370 of the 441 burst samples to the
    // ceiling, so a handful is a clear dividing line.
    EXPECT_LT(pinned, 5);
}

// An envelope shape together with the time its note is held before the release begins.
struct EnvelopeCase {
    AdsrShape shape;
    double gate;
};

std::ostream& operator<<(std::ostream& out, const EnvelopeCase& c) {
    return out << "ADSR " << c.shape.attack << '/' << c.shape.decay << '/' << c.shape.sustain << '/' << c.shape.release
               << ", gate " << c.gate;
}

class AdsrEnvelopeEnds : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(AdsrEnvelopeEnds, StartsAndEndsSilentWithoutJumps) {
    const AdsrEnvelope envelope(GetParam().shape, GetParam().gate);
    EXPECT_EQ(envelope.At(0.0), 0.0f);
    // Checked apart from the loop below, whose last step may fall just short of the full length.
    EXPECT_EQ(envelope.At(envelope.Length()), 0.0f);
    float largestStep = 0.0f;
    // Starting from zero makes a jump on the very first sample count as a step too.
    float previous = 0.0f;
    for (double t = 0.0; t <= envelope.Length(); t += 1.0 / kSampleRate) {
        largestStep = std::max(largestStep, std::abs(envelope.At(t) - previous));
        previous = envelope.At(t);
    }
    // The limit leaves room for the fastest attack listed: a straight rise over 0.002 s takes
    // about 88 frames, or 0.011 a frame. A sudden cut from a sounding level would be far above it.
    EXPECT_LT(largestStep, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, AdsrEnvelopeEnds,
                         ::testing::Values(EnvelopeCase{{0.01, 0.2, 0.7, 0.1}, 0.5},
                                           EnvelopeCase{{0.3, 0.5, 0.8, 0.6}, 0.1},  // released before the attack peaks
                                           EnvelopeCase{{0.002, 0.2, 0.0, 0.1}, 0.05},  // pluck
                                           EnvelopeCase{{0.005, 0.1, 1.0, 0.05}, 0.0}));

struct RomanCase {
    const char* numeral;
    int tonic;
    std::vector<int> pitchClasses;
};

std::ostream& operator<<(std::ostream& out, const RomanCase& c) {
    return out << c.numeral << " over tonic " << c.tonic;
}

class ChordFromRoman : public ::testing::TestWithParam<RomanCase> {};

TEST_P(ChordFromRoman, SpellsTheChord) {
    // The notes are compared in order, from the root upwards and wrapped at twelve, so the sixth
    // degree over 0 reads 9, 0, 4 and not 0, 4, 9.
    EXPECT_EQ(Chord::FromRoman(GetParam().numeral, GetParam().tonic).PitchClasses(), GetParam().pitchClasses);
}

// In bVII over tonic 9 the root is ten semitones up, (9 + 10) % 12 = 7, and the major third and
// fifth follow as 11 and 2. Lower case gives a minor third: ii7 over 5 starts on 7 and continues
// with 10.
INSTANTIATE_TEST_SUITE_P(Numerals, ChordFromRoman,
                         ::testing::Values(RomanCase{"I", 0, {0, 4, 7}}, RomanCase{"vi", 0, {9, 0, 4}},
                                           RomanCase{"bVII", 9, {7, 11, 2}}, RomanCase{"ii7", 5, {7, 10, 2, 5}},
                                           RomanCase{"IVmaj7", 5, {10, 2, 5, 9}}, RomanCase{"V7", 0, {7, 11, 2, 5}},
                                           RomanCase{"iv", 1, {6, 9, 1}}, RomanCase{"bIIImaj7", 10, {1, 5, 8, 0}}));

TEST(ChordFromRoman, RefusesWhatIsNotANumeral) {
    // VIII7 begins with a valid numeral, so accepting the longest known prefix and ignoring the
    // rest would wrongly let it through. A lone b is a flat with no degree after it.
    for (const char* bad : {"", "b", "VIII7", "X", "vmaj7", "I9"}) {
        EXPECT_THROW(Chord::FromRoman(bad, 0), std::invalid_argument) << bad;
    }
}

TEST(MusicalKey, MapsScaleIndicesToNotesAcrossOctaves) {
    const MusicalKey cMajor(0, ScaleKind::Major);
    EXPECT_EQ(cMajor.MidiAt(0), 60);
    EXPECT_EQ(cMajor.MidiAt(4), 67);
    // Seven notes make an octave in this scale, so index 7 is the tonic again at 60 + 12, and -1
    // is the seventh degree just below it.
    EXPECT_EQ(cMajor.MidiAt(7), 72);
    EXPECT_EQ(cMajor.MidiAt(-1), 59);
    const MusicalKey aMinor(9, ScaleKind::Minor);
    // Tonic 9 is placed at 57, below middle C, rather than at 69.
    EXPECT_EQ(aMinor.MidiAt(0), 57);
    EXPECT_EQ(aMinor.MidiAt(2), 60);
    // A pentatonic scale wraps after five notes, so index 5 is already the tonic an octave up, 62
    // + 12.
    EXPECT_EQ(MusicalKey(2, ScaleKind::MajorPentatonic).MidiAt(5), 74);
    EXPECT_EQ(MusicalKey(6, ScaleKind::Minor).Name(), "F# minor");
    EXPECT_DOUBLE_EQ(FrequencyOfMidi(69), 440.0);
    EXPECT_NEAR(FrequencyOfMidi(60), 261.6256, 1e-3);
}

TEST(Tempo, SwingMovesOnlyTheOffbeatSixteenths) {
    const Tempo straight(120.0, 0.0);
    const Tempo swung(120.0, 0.2);
    // Steps are sixteenths, four to a beat: half a second at 44100 frames a second.
    EXPECT_EQ(straight.FrameAt(4.0), 22050u);  // one beat at 120 bpm
    // Even steps hold their place under swing, which keeps the beats aligned with a straight song.
    for (double step : {0.0, 2.0, 4.0, 10.0, 16.0}) {
        EXPECT_EQ(swung.FrameAt(step), straight.FrameAt(step)) << step;
    }
    EXPECT_GT(swung.FrameAt(1.0), straight.FrameAt(1.0));
    // However late the offbeat comes, it must stay ahead of the next step so that notes keep their
    // order.
    EXPECT_LT(swung.FrameAt(1.0), swung.FrameAt(2.0));
}

TEST(SongCatalogue, KeepsTheFixedSongListAndItsLimits) {
    // Files and order never change: saves keep song levels, and tables and the server name the files.
    const std::vector<std::string> files{"sunrise_steps",    "paper_lanterns",  "neon_drift",      "marble_run",
                                         "skyline_hop",      "candy_cascade",   "midnight_spiral", "glass_garden",
                                         "tidal_pulse",      "copper_comet",    "velvet_voltage",  "aurora_tumble",
                                         "pebble_parade",    "walnut_orbit",    "saffron_sails",   "ember_circuit",
                                         "ginger_satellite", "moss_lagoon",     "quartz_kite",     "basil_thunder",
                                         "cobalt_pinwheel",  "sorbet_sprint",   "nickel_meadow",   "pepper_monsoon",
                                         "porcelain_rally",  "plum_lighthouse", "cinder_carousel", "tangerine_gearbox",
                                         "juniper_zipline",  "lemon_rocket",    "maple_motorway",  "tinsel_typhoon"};
    const auto& songs = SongCatalogue::All();
    // Has to stop the test on a mismatch, because the loop indexes the list of names by song.
    ASSERT_EQ(songs.size(), files.size());
    std::set<double> tempos;
    std::set<std::string> keys, titles;
    std::array<int, 5> perTempoBand{};  // 80-99, 100-119, ..., 160-180 beats a minute
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const SongPlan& song = songs[i];
        EXPECT_EQ(song.file, files[i]);
        EXPECT_EQ(song.distribution, i < 6 ? Distribution::BuiltIn : Distribution::Download) << song.file;
        EXPECT_GE(song.bpm, 80.0) << song.file;
        EXPECT_LE(song.bpm, 180.0) << song.file;
        // A song at exactly 180 would give (180 - 80) / 20 = 5, one past the last band, so it is
        // held to band 4.
        ++perTempoBand[std::min<std::size_t>(4, static_cast<std::size_t>((song.bpm - 80.0) / 20.0))];
        // The length comes from the composed arrangement alone; no audio needs to be rendered for
        // it.
        const double seconds = static_cast<double>(SongComposer(song).Compose().frames) / kSampleRate;
        EXPECT_GE(seconds, 60.0) << song.file;
        EXPECT_LE(seconds, 120.0) << song.file;
        tempos.insert(song.bpm);
        keys.insert(song.key.Name());
        titles.insert(song.title);
    }
    EXPECT_EQ(songs[0].title, "Sunrise Steps");
    EXPECT_EQ(songs[11].title, "Aurora Tumble");
    // A set drops duplicates, so equal sizes prove that no two songs share a tempo, and likewise a
    // key or a title below.
    EXPECT_EQ(tempos.size(), songs.size());
    EXPECT_EQ(keys.size(), songs.size());
    EXPECT_EQ(titles.size(), songs.size());
    for (int band : perTempoBand) EXPECT_GE(band, 4);
}

// No two songs share a groove (drums, bass, chords, arpeggio and swing), and no drum pattern carries more
// than three songs: each sounds like itself.
TEST(SongCatalogue, EverySongHasAGrooveOfItsOwn) {
    std::set<std::tuple<DrumStyle, BassStyle, PadStyle, ArpPattern, int, double>> grooves;
    std::map<DrumStyle, int> perDrums;
    for (const SongPlan& song : SongCatalogue::All()) {
        const GroovePlan& g = song.groove;
        // The insertion reports false when the same combination is already there, which names the
        // second song of a clashing pair.
        EXPECT_TRUE(grooves.insert({g.drums, g.bass, g.pad, g.arp, g.arpStep, g.swing}).second) << song.file;
        EXPECT_LE(++perDrums[g.drums], 3) << song.file;
    }
}

TEST(SongComposer, ComposesTheSameNotesEveryTime) {
    const SongPlan& song = SongCatalogue::All()[2];
    const Arrangement first = SongComposer(song).Compose();
    const Arrangement second = SongComposer(song).Compose();
    for (std::size_t p = 0; p < kPartCount; ++p) {
        // Sizes are compared with a stopping check, since the inner loop uses one index for both
        // lists.
        ASSERT_EQ(first.parts[p].size(), second.parts[p].size());
        ASSERT_FALSE(first.parts[p].empty()) << "part " << p << " is silent";
        for (std::size_t i = 0; i < first.parts[p].size(); ++i) {
            EXPECT_EQ(first.parts[p][i].step, second.parts[p][i].step);
            EXPECT_EQ(first.parts[p][i].midi, second.parts[p][i].midi);
            EXPECT_EQ(first.parts[p][i].velocity, second.parts[p][i].velocity);
        }
    }
}

// The grooves added with the second wave of songs put their notes where the style wants them (the closing
// chord after the last bar aside).
TEST(SongComposer, BassAndChordStylesPlaceTheirNotes) {
    const struct {
        DrumStyle drums;
        BassStyle bass;
        PadStyle pad;
        Part part;
        std::set<int> steps;  // the sixteenths inside a beat or bar a note of the part may start on
        int modulo;
    } cases[] = {
        {DrumStyle::Electro, BassStyle::FollowKick, PadStyle::Sustain, Part::Bass, {0, 6, 10}, 16},  // its kicks
        {DrumStyle::Trap, BassStyle::FollowKick, PadStyle::Sustain, Part::Bass, {0, 7, 10}, 16},
        {DrumStyle::Ska, BassStyle::RootFifth, PadStyle::Offbeat, Part::Bass, {0}, 4},
        {DrumStyle::Ska, BassStyle::RootFifth, PadStyle::Offbeat, Part::Pad, {2}, 4},
        {DrumStyle::Rush, BassStyle::Gallop, PadStyle::Gate, Part::Bass, {0, 2, 3}, 4},
        {DrumStyle::Rush, BassStyle::Gallop, PadStyle::Gate, Part::Pad, {0, 2}, 4},
        {DrumStyle::OneDrop, BassStyle::Dub, PadStyle::Sustain, Part::Bass, {0, 6, 10, 14}, 16},
    };
    for (const auto& c : cases) {
        // A catalogue song lends its sections, key and tempo; only the three groove fields of the
        // case are replaced.
        SongPlan plan = SongCatalogue::All()[0];
        plan.groove.drums = c.drums;
        plan.groove.bass = c.bass;
        plan.groove.pad = c.pad;
        int bars = 0;
        for (const SectionPlan& section : plan.sections) bars += section.bars;
        const Arrangement song = SongComposer(plan).Compose();
        const std::vector<NoteEvent>& notes = song.Notes(c.part);
        ASSERT_FALSE(notes.empty());
        for (const NoteEvent& note : notes) {
            // Notes from the end of the last bar onwards belong to the closing chord, which
            // follows no groove.
            if (note.step >= bars * Tempo::kStepsPerBar) continue;
            // The remainder gives the place within a bar for 16 and within a beat for 4: step 38
            // is 6 in its bar, an allowed Electro kick, and 2 in its beat, the Ska offbeat.
            const int step = static_cast<int>(note.step) % c.modulo;
            EXPECT_TRUE(c.steps.count(step))
                << static_cast<int>(c.bass) << " part " << static_cast<int>(c.part) << " at step " << note.step;
        }
    }
}

// A minor-pentatonic or blues song ends on a minor chord, as a minor one does.
TEST(MusicalKey, KnowsWhetherItsThirdIsMinor) {
    // The answer depends on the third of the scale and not on its name: three semitones above the
    // tonic in the first three, four in the last two.
    EXPECT_TRUE(MusicalKey(9, ScaleKind::MinorPentatonic).HasMinorThird());
    EXPECT_TRUE(MusicalKey(0, ScaleKind::Blues).HasMinorThird());
    EXPECT_TRUE(MusicalKey(2, ScaleKind::Phrygian).HasMinorThird());
    EXPECT_FALSE(MusicalKey(7, ScaleKind::Mixolydian).HasMinorThird());
    EXPECT_FALSE(MusicalKey(2, ScaleKind::MajorPentatonic).HasMinorThird());
}

TEST(SoundEffectDesigner, MakesShortCleanEffectsUnderTheirNames) {
    const std::vector<SoundEffect> effects = SoundEffectDesigner().DesignAll();
    std::set<std::string> names;
    for (const SoundEffect& effect : effects) {
        names.insert(effect.name);
        const auto samples = effect.audio.Channel(0);
        EXPECT_GE(effect.audio.Seconds(), 0.05) << effect.name;
        EXPECT_LE(effect.audio.Seconds(), 0.8) << effect.name;
        // The first and last samples must be exactly zero, or the effect would click when it
        // starts or stops.
        EXPECT_EQ(samples.front(), 0.0f) << effect.name;
        EXPECT_EQ(samples.back(), 0.0f) << effect.name;
        EXPECT_GE(effect.audio.Peak(), 0.3f) << effect.name;
        // The upper bound leaves headroom below full scale for effects that sound over music.
        EXPECT_LE(effect.audio.Peak(), 0.8f) << effect.name;
    }
    // Comparing whole sets catches a missing effect as well as an unexpected name, whatever order
    // they are designed in.
    EXPECT_EQ(names, (std::set<std::string>{"button_click", "floor_break", "hit_and_die", "collect", "countdown_tick",
                                            "popup_show", "popup_hide"}));
}
