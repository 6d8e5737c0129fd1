/*
 * Derives a beat map from the plan's tempo grid, the arrangement's notes and the rendered audio.
 * Beats are laid out first; one pass over the sections then takes their times, note density and
 * raw level, and loudness is scaled last, once the loudest level is known. All three inputs must
 * describe the same song, since the plan's section bounds select both notes and audio frames.
 */
#include "SongBeatMap.h"

#include "Tempo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace audiogen {
namespace {

// The root-mean-square level of both channels over [from, to).
double Level(const AudioBuffer& audio, std::size_t from, std::size_t to) {
    to = std::min(to, audio.Frames());
    // A range that is empty, or starts past the end of the audio, counts as silent; this also
    // avoids dividing by zero.
    if (from >= to) return 0;
    double sum = 0;
    for (int c = 0; c < audio.Channels(); ++c)
        for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(audio.Channel(c)[i]) * audio.Channel(c)[i];
    return std::sqrt(sum / (static_cast<double>(to - from) * audio.Channels()));
}

}  // namespace

tw::BeatMap SongBeatMap::Make(const SongPlan& plan, const Arrangement& arrangement, const AudioBuffer& master) {
    const Tempo tempo(plan.bpm, plan.groove.swing);
    tw::BeatMap map;
    map.tempo = plan.bpm;
    map.length = static_cast<double>(arrangement.frames) / kSampleRate;
    int bars = 0;
    for (const SectionPlan& section : plan.sections) bars += section.bars;
    // The closing chord falls on the downbeat after the last bar.
    for (int beat = 0; beat <= bars * 4; ++beat) {
        // Downbeats are indices into beats, so this runs before the push: two bars give 0, 4 and
        // 8.
        if (beat % 4 == 0) map.downbeats.push_back(map.beats.size());
        map.beats.push_back(tempo.SecondsAt(beat * Tempo::kStepsPerBeat));
    }

    std::vector<double> levels;
    int bar = 0;
    for (const SectionPlan& section : plan.sections) {
        const double fromStep = static_cast<double>(bar) * Tempo::kStepsPerBar;
        const double toStep = static_cast<double>(bar + section.bars) * Tempo::kStepsPerBar;
        std::size_t onsets = 0;
        for (const auto& notes : arrangement.parts)
            onsets += static_cast<std::size_t>(std::count_if(notes.begin(), notes.end(), [&](const NoteEvent& note) {
                // Half-open, so a note on a boundary counts for the later section and the closing
                // chord for none.
                return note.step >= fromStep && note.step < toStep;
            }));
        const double seconds = tempo.SecondsAt(toStep) - tempo.SecondsAt(fromStep);
        map.sections.push_back({tempo.SecondsAt(fromStep), 0, static_cast<double>(onsets) / seconds});
        levels.push_back(Level(master, tempo.FrameAt(fromStep), tempo.FrameAt(toStep)));
        bar += section.bars;
    }
    const double loudest = *std::max_element(levels.begin(), levels.end());
    // Levels 0.1 and 0.2 become 0.5 and 1.
    for (std::size_t i = 0; i < levels.size(); ++i) map.sections[i].loudness = loudest > 0 ? levels[i] / loudest : 0;
    return map;
}

}  // namespace audiogen
