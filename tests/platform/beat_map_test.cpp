// A song's beat map: the file the game reads beside a song (every member checked, a
// table of good and bad files), and the analysis that makes one for audio without.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "platform/audio/BeatAnalysis.h"
#include "platform/audio/BeatMap.h"

namespace fs = std::filesystem;

namespace {

// Five beats with indexes 0 to 4 in a song of 4 seconds. The downbeats are indexes into the beats,
// not times, so 4 means the beat at 2 seconds. The last beat falls well before the end, which the
// lookup test relies on.
const std::string kGood =
    R"({"version":1,"tempo":120,"length":4,"beats":[0,0.5,1,1.5,2],"downbeats":[0,4],)"
    R"("sections":[{"start":0,"loudness":0.5,"onset_rate":2},{"start":2,"loudness":1,"onset_rate":6.5}]})";

// kGood with `from` replaced by `to`.
std::string Edited(const std::string& from, const std::string& to) {
    std::string text = kGood;
    // Only the first match is replaced, so an edit of "onset_rate":2} touches the first section
    // alone.
    const std::size_t at = text.find(from);
    // Without this check a pattern that no longer occurs in kGood would hand back the good text,
    // and the case would fail for a misleading reason.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(BeatMapFile, GoodFileReadsEveryMember) {
    std::string problem;
    const auto map = tw::BeatMap::FromJson(kGood, problem);
    ASSERT_TRUE(map) << problem;
    EXPECT_EQ(map->tempo, 120);
    EXPECT_EQ(map->length, 4);
    EXPECT_EQ(map->beats, (std::vector<double>{0, 0.5, 1, 1.5, 2}));
    EXPECT_EQ(map->downbeats, (std::vector<std::size_t>{0, 4}));
    ASSERT_EQ(map->sections.size(), 2u);
    EXPECT_EQ(map->sections[1].start, 2);
    EXPECT_EQ(map->sections[1].loudness, 1);
    EXPECT_EQ(map->sections[1].onsetRate, 6.5);
}

TEST(BeatMapFile, BadFilesAreRefusedWithTheirReason) {
    struct Case {
        std::string text;
        std::string problem;
    };
    // Rows made with Edited change one thing, so the reason given must be the one for that change.
    // Some sit on an edge: a tempo of 0 is refused as well as 401, downbeat 5 is one past the last
    // index 4, and a section starting at 0 after another at 0 does not rise. With the length cut
    // to 1 the beat at 1.5 is the first outside. Beats at 0.50001 and 0.50003 differ by less than
    // a tenth of a millisecond, so they count as the same time.
    const std::vector<Case> cases = {
        {"", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {std::string(100, '[') + std::string(100, ']'), "not a JSON object"},
        {std::string(tw::BeatMap::kMaxBytes + 1, ' '), "larger than 256 KiB"},
        {Edited(R"("version":1)", R"("version":2)"), "not version 1"},
        {Edited(R"("version":1)", R"("version":"1")"), "not version 1"},
        {Edited(R"("tempo":120)", R"("tempo":"120")"), "\"tempo\" is not a number"},
        {Edited(R"("tempo":120)", R"("tempo":0)"), "\"tempo\" is outside 0 to 400"},
        {Edited(R"("tempo":120)", R"("tempo":401)"), "\"tempo\" is outside 0 to 400"},
        {Edited(R"("length":4)", R"("length":null)"), "\"length\" is not a number"},
        {Edited(R"("length":4)", R"("length":1)"), "a beat lies outside the song"},
        {Edited(R"("length":4)", R"("length":4000)"), "\"length\" is outside 0 to an hour"},
        {Edited(R"("beats":[0,0.5,1,1.5,2])", R"("beats":{})"), "\"beats\" is not a list"},
        {Edited(R"("beats":[0,0.5,1,1.5,2])", R"("beats":[0,"0.5",1,1.5,2])"), "a beat is not a number"},
        {Edited(R"("beats":[0,0.5,1,1.5,2])", R"("beats":[0,1,0.5,1.5,2])"), "the beats do not rise"},
        {Edited(R"("beats":[0,0.5,1,1.5,2])", R"("beats":[0,0.50001,0.50003,1.5,2])"), "the beats do not rise"},
        {Edited(R"("beats":[0,0.5,1,1.5,2])", R"("beats":[-1,0.5,1,1.5,2])"), "a beat lies outside the song"},
        {Edited(R"("downbeats":[0,4])", R"("downbeats":[0,5])"), "a downbeat is not a beat's index"},
        {Edited(R"("downbeats":[0,4])", R"("downbeats":[0,-4])"), "a downbeat is not a beat's index"},
        {Edited(R"("downbeats":[0,4])", R"("downbeats":[0,1.5])"), "a downbeat is not a beat's index"},
        {Edited(R"("downbeats":[0,4])", R"("downbeats":[4,0])"), "the downbeats do not rise"},
        {Edited(R"("downbeats":[0,4])", R"("downbeats":"0,4")"), "\"downbeats\" is not a list"},
        {Edited(R"("sections":[)", R"("sections":[3,)"), "a section is not an object"},
        {Edited(R"("onset_rate":2})", R"("onset_rate":"2"})"), "a section lacks a number"},
        {Edited(R"("onset_rate":2})", R"("onset_rate":-2})"), "a section's onset rate is outside 0 to 1000"},
        {Edited(R"("loudness":1,)", R"("loudness":1.5,)"), "a section's loudness is outside 0 to 1"},
        {Edited(R"({"start":2,)", R"({"start":0,)"), "the sections do not rise"},
        {Edited(R"({"start":2,)", R"({"start":5,)"), "a section starts outside the song"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left over from the previous one cannot satisfy the
        // comparison.
        std::string problem;
        // The message is cut because one case is longer than 256 KiB.
        EXPECT_FALSE(tw::BeatMap::FromJson(c.text, problem)) << c.text.substr(0, 200);
        EXPECT_EQ(problem, c.problem) << c.text.substr(0, 200);
    }
}

// What the writer keeps (a tenth of a millisecond) reads back, and still rises.
TEST(BeatMapFile, WrittenMapReadsBackTheSame) {
    tw::BeatMap map;
    map.tempo = 97.5;
    // Length and last beat share a value that does not fit in four decimals. They must round
    // alike, both to 10, or the last beat would land past the end and the written map would be
    // refused on reading.
    map.length = 10.00001;
    map.beats = {0.00004, 0.61542, 1.23077, 10.00001};
    map.downbeats = {0, 3};
    map.sections = {{0, 0.4567, 3.333}, {5.12345, 1, 12}};
    // The map has to be valid before it is written; otherwise a failure to read it back would say
    // nothing about the writer.
    ASSERT_EQ(map.Problem(), "");
    std::string problem;
    const auto back = tw::BeatMap::FromJson(map.ToJson(), problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(back->tempo, 97.5);
    ASSERT_EQ(back->beats.size(), 4u);
    EXPECT_NEAR(back->beats[1], 0.61542, 1e-4);
    EXPECT_LE(back->beats.back(), back->length);
    EXPECT_EQ(back->downbeats, map.downbeats);
    EXPECT_NEAR(back->sections[1].start, 5.12345, 1e-4);
    // Loudness keeps three decimals: 0.4567 comes back as 0.457.
    EXPECT_NEAR(back->sections[0].loudness, 0.457, 1e-9);
    // Rounding happens once: a map that has been through the file writes the same text again after
    // another reading.
    EXPECT_EQ(back->ToJson(), tw::BeatMap::FromJson(back->ToJson(), problem)->ToJson());
}

TEST(BeatMapFile, LooksUpBeatsAndSections) {
    std::string problem;
    const auto map = tw::BeatMap::FromJson(kGood, problem);
    ASSERT_TRUE(map);
    // The nearest beat may lie on either side: 0.62 is 0.12 after the beat at 0.5, and 0.93 is
    // 0.07 before the one at 1. Past the last beat at 2 the distance simply grows, so 3 gives 1.
    EXPECT_NEAR(map->DistanceToBeat(0.62), 0.12, 1e-9);
    EXPECT_NEAR(map->DistanceToBeat(0.93), 0.07, 1e-9);
    EXPECT_NEAR(map->DistanceToBeat(3), 1, 1e-9);
    // Before the first beat there is none to return, so the result is empty rather than index 0.
    EXPECT_FALSE(map->BeatAtOrBefore(-0.1));
    // The result is an index: the last beat not later than 1.2 is the one at 1, third in the list.
    EXPECT_EQ(map->BeatAtOrBefore(1.2), 2u);
    EXPECT_TRUE(map->IsDownbeat(4));
    EXPECT_FALSE(map->IsDownbeat(2));
    // A section lasts until the next one starts at 2, so 1.9 still belongs to the first; the last
    // one runs to the song's end.
    EXPECT_EQ(map->SectionAt(1.9)->loudness, 0.5);
    EXPECT_EQ(map->SectionAt(3)->loudness, 1);
    EXPECT_EQ(tw::BeatMap::FileNameFor("neon_drift"), "neon_drift.beats.json");
}

// Every shipped song has a map that reads, as long as the song.
TEST(BeatMapFile, EveryBuiltInSongShipsOne) {
    // Counted so that an empty music folder fails the test instead of passing with nothing
    // checked.
    int songs = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(TW_ASSET_DIR) / "Sounds" / "Music")) {
        if (entry.path().extension() != ".ogg") continue;
        ++songs;
        const fs::path file = entry.path().parent_path() / tw::BeatMap::FileNameFor(entry.path().stem().string());
        std::string problem;
        // A file that cannot be read becomes empty text, which the reader refuses, so a song
        // without a map fails at the assertion below with its file name.
        const auto map = tw::BeatMap::FromJson(tw::Resources::ReadFile(file).value_or(""), problem);
        ASSERT_TRUE(map) << file << ": " << problem;
        EXPECT_GE(map->beats.size(), 100u) << file;
    }
    EXPECT_GT(songs, 0);
}

// The analysis of a made song finds the beats its maker wrote down: its tempo, and nearly
// every beat within 40 ms of one of the maker's.
TEST(BeatAnalysisTest, FindsTheBeatsOfAMadeSong) {
    if (!tw::BeatAnalysis::Available()) GTEST_SKIP() << "no beat analysis in this build";
    const fs::path folder = fs::path(TW_ASSET_DIR) / "Sounds" / "Music";
    std::string problem;
    const auto made =
        tw::BeatMap::FromJson(tw::Resources::ReadFile(folder / "sunrise_steps.beats.json").value_or(""), problem);
    ASSERT_TRUE(made) << problem;
    const auto found = tw::BeatAnalysis::OfOggFile(folder / "sunrise_steps.ogg", problem);
    ASSERT_TRUE(found) << problem;
    EXPECT_NEAR(found->tempo, made->tempo, 0.5);
    int near = 0;
    // Measures from each found beat to the closest of the maker's, with 0.040 seconds as the
    // limit.
    for (const double beat : found->beats) near += made->DistanceToBeat(beat) <= 0.040 ? 1 : 0;
    // Nine in ten found beats must be near, so 200 found need 180. That share alone could be met
    // by a handful of good beats, so the next check also asks for at least eight tenths of the
    // maker's number.
    EXPECT_GE(near, static_cast<int>(0.9 * static_cast<double>(found->beats.size())));
    EXPECT_GE(found->beats.size(), made->beats.size() * 8 / 10);
    EXPECT_GE(found->sections.size(), 2u);
    EXPECT_EQ(found->Problem(), "");
}

TEST(BeatAnalysisTest, RefusesSilenceAndShortAudio) {
    if (!tw::BeatAnalysis::Available()) GTEST_SKIP() << "no beat analysis in this build";
    std::string problem;
    // Twenty seconds of zeros are long enough, so silence is the only reason left. The two seconds
    // further down hold a constant 0.5, so there it is the length that counts.
    EXPECT_FALSE(tw::BeatAnalysis::OfSamples(std::vector<float>(44100 * 20, 0.0f), 44100, problem));
    EXPECT_EQ(problem, "silent");
    EXPECT_FALSE(tw::BeatAnalysis::OfSamples(std::vector<float>(44100 * 2, 0.5f), 44100, problem));
    EXPECT_EQ(problem, "shorter than 5 seconds");
    EXPECT_FALSE(tw::BeatAnalysis::OfOggFile(fs::path(TW_ASSET_DIR) / "Configs" / "music.csv", problem));
    EXPECT_EQ(problem, "not an Ogg Vorbis file");
}

}  // namespace
