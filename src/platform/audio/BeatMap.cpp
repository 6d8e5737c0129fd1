/*
 * Writes a beat map as JSON, reads one back from outside text, and answers timing questions about
 * it. Reading checks the size first, then the kind of each member, and last the ranges and order
 * through the same check that maps made in code go through. The lookups are binary searches that
 * do not check the order themselves, so they rely on the rising lists this check demands.
 */
#include "platform/audio/BeatMap.h"

#include <algorithm>
#include <cmath>

#include "platform/BoundedJson.h"

namespace tw {

namespace {

// Times as the file keeps them, to a tenth of a millisecond: finer than anyone hears, and
// the file stays small. The rules on rising times hold for these, so a map written and
// read back keeps them.
double Stored(double seconds) { return std::round(seconds * 10000.0) / 10000.0; }

// The kind is tested first, because get<double>() throws on a value such as a string.
bool IsFiniteNumber(const nlohmann::json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

// The number at `key`, or nothing when it is missing, not a number, or not finite.
std::optional<double> NumberAt(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !IsFiniteNumber(*it)) return std::nullopt;
    return it->get<double>();
}

}  // namespace

std::string BeatMap::FileNameFor(std::string_view songStem) { return std::string(songStem) + kFileSuffix; }

// The ordered JSON type keeps the members in the order they are added here, where the plain one
// would sort them by name.
std::string BeatMap::ToJson() const {
    nlohmann::ordered_json out;
    out["version"] = kVersion;
    out["tempo"] = tempo;
    // Rounded up, so that no beat rounds past the end.
    out["length"] = std::ceil(length * 10000.0) / 10000.0;
    nlohmann::ordered_json beatList = nlohmann::ordered_json::array();
    for (const double beat : beats) beatList.push_back(Stored(beat));
    out["beats"] = std::move(beatList);
    out["downbeats"] = downbeats;
    // Loudness keeps three decimals and the onset rate two, so 5.126 is written as 5.13. The
    // limits 0, 1 and 1000 are whole steps at that precision, so rounding cannot push a valid
    // value past them.
    nlohmann::ordered_json sectionList = nlohmann::ordered_json::array();
    for (const Section& section : sections)
        sectionList.push_back({{"start", Stored(section.start)},
                               {"loudness", std::round(section.loudness * 1000.0) / 1000.0},
                               {"onset_rate", std::round(section.onsetRate * 100.0) / 100.0}});
    out["sections"] = std::move(sectionList);
    return out.dump() + "\n";
}

// A failure at any step returns nothing and drops the half-filled map; problem is written only on
// failure.
std::optional<BeatMap> BeatMap::FromJson(std::string_view text, std::string& problem) {
    // Tested before parsing, so that oversized text costs no parsing work.
    if (text.size() > kMaxBytes) {
        problem = "larger than 256 KiB";
        return std::nullopt;
    }
    const nlohmann::json doc = ParseBoundedJson(text);
    if (!doc.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    const auto fail = [&problem](std::string why) {
        problem = std::move(why);
        return std::nullopt;
    };
    const auto version = doc.find("version");
    if (version == doc.end() || JsonWholeNumber<int>(*version) != kVersion) return fail("not version 1");
    BeatMap map;
    const std::optional<double> tempo = NumberAt(doc, "tempo");
    const std::optional<double> length = NumberAt(doc, "length");
    if (!tempo) return fail("\"tempo\" is not a number");
    if (!length) return fail("\"length\" is not a number");
    map.tempo = *tempo;
    map.length = *length;

    const auto beats = doc.find("beats");
    if (beats == doc.end() || !beats->is_array()) return fail("\"beats\" is not a list");
    // The count is tested before the copy, so a list that is too long is never taken over.
    if (beats->size() > kMaxBeats) return fail("more than 8000 beats");
    for (const auto& beat : *beats) {
        if (!IsFiniteNumber(beat)) return fail("a beat is not a number");
        map.beats.push_back(beat.get<double>());
    }
    const auto downbeats = doc.find("downbeats");
    if (downbeats == doc.end() || !downbeats->is_array()) return fail("\"downbeats\" is not a list");
    // No count limit is needed here: Problem() demands indices that rise strictly and stay below
    // the number of beats, so there can be no more downbeats than beats.
    for (const auto& index : *downbeats) {
        const std::optional<std::uint32_t> beat = JsonWholeNumber<std::uint32_t>(index);
        if (!beat) return fail("a downbeat is not a beat's index");
        map.downbeats.push_back(*beat);
    }
    const auto sections = doc.find("sections");
    if (sections == doc.end() || !sections->is_array()) return fail("\"sections\" is not a list");
    if (sections->size() > kMaxSections) return fail("more than 512 sections");
    for (const auto& item : *sections) {
        if (!item.is_object()) return fail("a section is not an object");
        const std::optional<double> start = NumberAt(item, "start");
        const std::optional<double> loudness = NumberAt(item, "loudness");
        const std::optional<double> onsetRate = NumberAt(item, "onset_rate");
        if (!start || !loudness || !onsetRate) return fail("a section lacks a number");
        map.sections.push_back({*start, *loudness, *onsetRate});
    }
    // Ranges and order wait until everything is read, since beats and sections are held against
    // the length and downbeats against the beats.
    if (std::string why = map.Problem(); !why.empty()) return fail(std::move(why));
    return map;
}

std::string BeatMap::Problem() const {
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    if (!(tempo > 0 && tempo <= kMaxTempo)) return "\"tempo\" is outside 0 to 400";
    if (!(length > 0 && length <= kMaxLength)) return "\"length\" is outside 0 to an hour";
    if (beats.size() > kMaxBeats) return "more than 8000 beats";
    for (std::size_t i = 0; i < beats.size(); ++i) {
        if (beats[i] < 0 || beats[i] > length) return "a beat lies outside the song";
        // Compares the times as they would be written: 1.00001 and 1.00004 rise, but both are
        // stored as 1.0, so the pair is refused.
        if (i > 0 && Stored(beats[i]) <= Stored(beats[i - 1])) return "the beats do not rise";
    }
    for (std::size_t i = 0; i < downbeats.size(); ++i) {
        // An index equal to the number of beats is already one too far. Without any beats, every
        // downbeat fails here.
        if (downbeats[i] >= beats.size()) return "a downbeat is not a beat's index";
        if (i > 0 && downbeats[i] <= downbeats[i - 1]) return "the downbeats do not rise";
    }
    if (sections.size() > kMaxSections) return "more than 512 sections";
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Section& section = sections[i];
        if (section.start < 0 || section.start > length) return "a section starts outside the song";
        if (i > 0 && Stored(section.start) <= Stored(sections[i - 1].start)) return "the sections do not rise";
        if (section.loudness < 0 || section.loudness > 1) return "a section's loudness is outside 0 to 1";
        if (section.onsetRate < 0 || section.onsetRate > kMaxOnsetRate)
            return "a section's onset rate is outside 0 to 1000";
    }
    return {};
}

// Finds the first beat later than the time and steps back one. With beats at 0, 0.5 and 1, a time
// of 0.5 finds the beat at 1 and returns index 1, so a beat counts from its exact moment. An empty
// list also ends in the nothing case.
std::optional<std::size_t> BeatMap::BeatAtOrBefore(double time) const {
    const auto after = std::upper_bound(beats.begin(), beats.end(), time);
    if (after == beats.begin()) return std::nullopt;
    return static_cast<std::size_t>(after - beats.begin()) - 1;
}

double BeatMap::DistanceToBeat(double time) const {
    if (beats.empty()) return 0;
    // The nearest beat is either the first one at or after the time or the one just before it.
    // With beats at 0, 0.5 and 1, a time of 0.7 is 0.3 from the later and 0.2 from the earlier,
    // giving 0.2. Past the last beat, the distance to that beat is the answer.
    const auto after = std::lower_bound(beats.begin(), beats.end(), time);
    double best = after == beats.end() ? time - beats.back() : *after - time;
    if (after != beats.begin()) best = std::min(best, time - *(after - 1));
    return best;
}

// Takes a beat's index, not a time.
bool BeatMap::IsDownbeat(std::size_t beat) const {
    return std::binary_search(downbeats.begin(), downbeats.end(), beat);
}

// A section holds from its exact start: with starts at 0 and 10, a time of 10 gives the second.
// The pointer leads into this map's own list, so it is good only while the map lives and its
// sections are not changed.
const BeatMap::Section* BeatMap::SectionAt(double time) const {
    if (sections.empty()) return nullptr;
    const auto after = std::upper_bound(sections.begin(), sections.end(), time,
                                        [](double t, const Section& section) { return t < section.start; });
    return after == sections.begin() ? &sections.front() : &*(after - 1);
}

}  // namespace tw
