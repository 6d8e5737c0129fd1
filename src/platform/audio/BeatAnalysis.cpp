/*
 * Turns decoded audio into a beat map. An Ogg file is mixed down to mono and handed to the sample
 * analysis, which runs aubio's beat and onset trackers side by side over short hops. The tracked
 * beats are then replaced by an even grid if enough of them fit one, bars are counted off in
 * fours, and bars that differ enough in level or onset rate open new sections. The order matters:
 * bars index the final beats, and sections are measured bar by bar. A build without aubio gets a
 * version that only reports a problem.
 */
#include "platform/audio/BeatAnalysis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <vorbis/vorbisfile.h>

#if TW_HAS_AUBIO
#include <aubio/aubio.h>
#endif

namespace tw {

namespace {

constexpr unsigned kWindow = 1024;
constexpr unsigned kHop = 512;
constexpr int kBeatsPerBar = 4;
constexpr double kMinSeconds = 5;
constexpr double kSilentLevel = 1e-4;  // a root-mean-square level below -80 dB holds no beat
// How far a bar's level (against the loudest bar) or onset rate (as a share) may stray
// from its section's before a new section begins.
constexpr double kLevelStep = 0.2;
constexpr double kOnsetStep = 0.4;
// A tracked beat this close to the fitted grid counts towards it; a grid that holds this
// share of the tracked beats replaces them.
constexpr double kGridTolerance = 0.06;
constexpr double kGridShare = 0.5;
// Several rounds, because each refit moves the grid and so may change which beats lie within the
// tolerance.
constexpr int kGridRounds = 8;

// Root-mean-square level: 0 for silence and for an empty span, which would otherwise divide by
// zero.
double Level(std::span<const float> samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (const float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace

#if TW_HAS_AUBIO
bool BeatAnalysis::Available() { return true; }

std::optional<BeatMap> BeatAnalysis::OfSamples(std::span<const float> mono, int sampleRate, std::string& problem) {
    const double seconds = static_cast<double>(mono.size()) / sampleRate;
    if (sampleRate <= 0 || seconds < kMinSeconds) {
        problem = "shorter than 5 seconds";
        return std::nullopt;
    }
    if (Level(mono) < kSilentLevel) {
        problem = "silent";
        return std::nullopt;
    }
    const auto rate = static_cast<uint_t>(sampleRate);
    aubio_tempo_t* tempo = new_aubio_tempo("default", kWindow, kHop, rate);
    aubio_onset_t* onset = new_aubio_onset("default", kWindow, kHop, rate);
    fvec_t* in = new_fvec(kHop);
    fvec_t* beatOut = new_fvec(2);
    fvec_t* onsetOut = new_fvec(1);
    BeatMap map;
    map.length = seconds;
    std::vector<double> onsets;
    // The last hop is filled up with zeros. Five seconds at 44100 Hz are 220500 samples, so hop
    // 431 holds 340 real samples and 172 zeros.
    for (std::size_t at = 0; at < mono.size(); at += kHop) {
        for (unsigned i = 0; i < kHop; ++i) in->data[i] = at + i < mono.size() ? mono[at + i] : 0.0f;
        aubio_tempo_do(tempo, in, beatOut);
        aubio_onset_do(onset, in, onsetOut);
        const double beat = aubio_tempo_get_last_s(tempo);
        // A time past the end or not later than the previous beat is dropped, so the list rises
        // strictly, as BeatMap requires.
        if (beatOut->data[0] != 0 && beat >= 0 && beat <= seconds && (map.beats.empty() || beat > map.beats.back()))
            map.beats.push_back(beat);
        if (onsetOut->data[0] != 0) onsets.push_back(aubio_onset_get_last_s(onset));
    }
    map.tempo = aubio_tempo_get_bpm(tempo);
    del_fvec(onsetOut);
    del_fvec(beatOut);
    del_fvec(in);
    del_aubio_onset(onset);
    del_aubio_tempo(tempo);
    aubio_cleanup();
    // Two full bars are the least accepted, which also gives FitGrid the gaps it needs. The
    // negated comparison turns away a NaN tempo too.
    if (map.beats.size() < 2 * kBeatsPerBar || !(map.tempo > 0 && map.tempo <= BeatMap::kMaxTempo)) {
        problem = "no steady beat found";
        return std::nullopt;
    }
    FitGrid(map);
    // FitGrid may leave the tracked beats in place, and those have no cap of their own. Cutting
    // before the downbeats are laid keeps their indices valid.
    map.beats.resize(std::min(map.beats.size(), BeatMap::kMaxBeats));
    for (std::size_t i = 0; i < map.beats.size(); i += kBeatsPerBar) map.downbeats.push_back(i);
    FindSections(map, mono, sampleRate, onsets);
    problem = map.Problem();
    if (!problem.empty()) return std::nullopt;
    return map;
}
#else
bool BeatAnalysis::Available() { return false; }

std::optional<BeatMap> BeatAnalysis::OfSamples(std::span<const float>, int, std::string& problem) {
    problem = "this build has no beat analysis";
    return std::nullopt;
}
#endif

// The tracker follows the beat well while the drums play, but drifts a little off the
// tempo and loses its place in quiet passages. A song that keeps one tempo is better
// served by the steady grid through the beats it found: the period from the typical gap
// between them, the start where most of them line up, then the period and start that fit
// the beats near that grid best (least squares, a few rounds).
void BeatAnalysis::FitGrid(BeatMap& map) {
    // This is a reference to the map's own list, so it reads the tracked beats only until the grid
    // is moved in at the end. The early returns before that leave map untouched.
    const std::vector<double>& beats = map.beats;
    std::vector<double> gaps;
    for (std::size_t i = 1; i < beats.size(); ++i) gaps.push_back(beats[i] - beats[i - 1]);
    std::vector<double> sorted = gaps;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const double median = sorted[sorted.size() / 2];
    double sum = 0;
    int typical = 0;
    // Only gaps within 15% of the median are averaged: with a median of 0.5 s, a gap of 1.0 s left
    // by a missed beat does not stretch the period.
    for (const double gap : gaps)
        if (std::abs(gap - median) < 0.15 * median) {
            sum += gap;
            ++typical;
        }
    double period = typical > 0 ? sum / typical : median;
    // Distance to the nearest grid line on either side. With a period of 0.5 and a start of 0, a
    // beat at 1.48 leaves 0.48 after the line before it, but is 0.02 from the next.
    const auto phaseDistance = [&](double t, double start) {
        const double off = std::fmod(std::abs(t - start), period);
        return std::min(off, period - off);
    };
    double start = beats.front();
    std::size_t best = 0;
    // Each beat is tried as the start; on a tie the earliest one stays, since only a higher count
    // replaces it.
    for (const double candidate : beats) {
        const auto held = static_cast<std::size_t>(std::count_if(
            beats.begin(), beats.end(), [&](double t) { return phaseDistance(t, candidate) <= kGridTolerance; }));
        if (held > best) {
            best = held;
            start = candidate;
        }
    }
    std::size_t held = 0;
    // Fits beat = start + n * period, n being the beat's whole number of periods from the start.
    // Beats at 0, 0.5 and 1.02 with a period of 0.5 get n = 0, 1 and 2, and the fit gives a period
    // of 0.51 and a start of about -0.003.
    for (int round = 0; round < kGridRounds && period > 0; ++round) {
        double sn = 0, st = 0, snn = 0, snt = 0;
        held = 0;
        for (const double beat : beats) {
            const double n = std::round((beat - start) / period);
            if (std::abs(beat - (start + n * period)) > kGridTolerance) continue;
            sn += n;
            st += beat;
            snn += n * n;
            snt += n * beat;
            ++held;
        }
        const double count = static_cast<double>(held);
        const double spread = count * snn - sn * sn;
        // A line needs two beats with different n; otherwise the division below would be by zero.
        if (held < 2 || spread <= 0) return;
        period = (count * snt - sn * st) / spread;
        start = (st - period * sn) / count;
    }
    if (!(period > 0) || static_cast<double>(held) < kGridShare * static_cast<double>(beats.size())) return;
    const auto lay = [&](double from) {
        std::vector<double> grid;
        // Moves the start by whole periods to the first line at or after 0: with a period of 0.5,
        // 1.3 becomes 0.3 and -0.1 becomes 0.4. The grid thus also covers passages where the
        // tracker found nothing.
        for (double t = from - std::floor(from / period) * period; t <= map.length && grid.size() < BeatMap::kMaxBeats;
             t += period)
            grid.push_back(t);
        return grid;
    };
    std::vector<double> grid = lay(start);
    if (grid.size() < 2) return;
    map.beats = std::move(grid);
    map.tempo = 60.0 / period;
}

void BeatAnalysis::FindSections(BeatMap& map, std::span<const float> mono, int sampleRate,
                                std::span<const double> onsets) {
    // Each bar is measured from its downbeat to the next one, and the last bar runs to the end of
    // the song.
    std::vector<Bar> bars;
    for (const std::size_t first : map.downbeats) {
        const double start = map.beats[first];
        const std::size_t next = first + kBeatsPerBar;
        const double end = next < map.beats.size() ? map.beats[next] : map.length;
        const auto from = static_cast<std::size_t>(start * sampleRate);
        const auto to = std::min(mono.size(), static_cast<std::size_t>(end * sampleRate));
        // The end is left out, so an onset right on a bar line counts for the later bar alone.
        const auto count = std::count_if(onsets.begin(), onsets.end(), [&](double t) { return t >= start && t < end; });
        bars.push_back({start, Level(mono.subspan(from, to - from)), static_cast<double>(count) / (end - start)});
    }
    double loudest = 0;
    for (const Bar& bar : bars) loudest = std::max(loudest, bar.level);
    for (Bar& bar : bars) bar.level = loudest > 0 ? bar.level / loudest : 0;
    // The song's start is the first section's, whether or not a beat falls there.
    for (std::size_t i = 0; i < bars.size() && map.sections.size() < BeatMap::kMaxSections; ++i) {
        const Bar& bar = bars[i];
        BeatMap::Section* current = map.sections.empty() ? nullptr : &map.sections.back();
        // Bars are compared with the section's first bar, not with the bar before, so a slow swell
        // still opens a section once it has moved far enough. From a loudness of 0.5, a bar at
        // 0.65 stays and one at 0.75 starts anew. The floor of 1.0 keeps sparse sections from
        // splitting over a tiny change in rate.
        const bool changed =
            current && (std::abs(bar.level - current->loudness) > kLevelStep ||
                        std::abs(bar.onsetRate - current->onsetRate) > kOnsetStep * std::max(current->onsetRate, 1.0));
        if (!current || changed) map.sections.push_back({current ? bar.start : 0.0, bar.level, bar.onsetRate});
    }
}

std::optional<BeatMap> BeatAnalysis::OfOggFile(const std::filesystem::path& file, std::string& problem) {
    OggVorbis_File ogg;
    if (ov_fopen(file.c_str(), &ogg) != 0) {
        problem = "not an Ogg Vorbis file";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&ogg, -1);
    const int channels = info ? info->channels : 0;
    const int rate = info ? static_cast<int>(info->rate) : 0;
    std::vector<float> mono;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&ogg, &pcm, 4096, &section);
        // A hole is a gap in the data after which decoding can go on. OV_HOLE is negative itself,
        // so it has to be tested before the general error case.
        if (frames == OV_HOLE) continue;
        if (frames < 0) {
            ov_clear(&ogg);
            problem = "the audio is damaged";
            return std::nullopt;
        }
        if (frames == 0) break;
        for (long i = 0; i < frames; ++i) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += pcm[c][i];
            // The mean rather than the sum keeps the mix within the range of its channels: 0.8 and
            // 0.4 give 0.6.
            mono.push_back(sum / static_cast<float>(std::max(channels, 1)));
        }
    }
    ov_clear(&ogg);
    return OfSamples(mono, rate, problem);
}

}  // namespace tw
