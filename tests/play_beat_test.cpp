// Beat play: a bot playing Music levels lands the ball on the song's beats, as the run
// report counts them (the songs the bot wins, so that each has landings to count).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/CsvReader.h"
#include "platform/Preferences.h"
#include "playerdata/PrefKeys.h"

namespace {
namespace fs = std::filesystem;

// The report of a bot run of `seconds` straight into Music song `song`.
nlohmann::json BotRun(int song, int seconds) {
    const fs::path dir =
        fs::temp_directory_path() / ("tumblewick-beat-" + std::to_string(::getpid()) + "-" + std::to_string(song));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string command = "'" + std::string(TW_GAME_BINARY) + "' --data-dir '" + (dir / "data").string() +
                                "' --headless --no-render --autoplay --offline --seed 1 --mode music --song " +
                                std::to_string(song) + " --seconds " + std::to_string(seconds) + " --report '" +
                                (dir / "r.json").string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(dir / "r.json");
    nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    fs::remove_all(dir);
    return report;
}

TEST(BeatPlay, BotLandingsInMusicLevelsFallOnTheBeat) {
    // Over the runs: a level the bot wins in one long chain of gaps lands only a handful
    // of times, and says little on its own (each level's share over many draws is the
    // next test's).
    int landings = 0;
    double onBeat = 0;
    for (const int song : {1, 2, 6}) {
        const nlohmann::json report = BotRun(song, 150);
        const nlohmann::json& levels = report["beat_play_levels"];
        ASSERT_TRUE(levels.is_array()) << song;
        ASSERT_FALSE(levels.empty()) << "song " << song << ": no Music level counted";
        for (const auto& level : levels) {
            landings += level["landings"].get<int>();
            onBeat += level["on_beat_landing_share"].get<double>() * level["landings"].get<int>();
        }
        std::cout << "song " << song << ": " << levels << "\n";
    }
    EXPECT_GE(landings, 12);
    EXPECT_GE(onBeat, 0.9 * landings) << onBeat << " of " << landings;
}

// One draw of a Music level: won or not, and the ball's landings, all and on the beat.
struct Draw {
    bool won = false;
    int landings = 0, onBeat = 0;
};

// A data folder for a draw: the level's song on the device, as downloaded with its beat map
// (a built-in song is there already), and, without beat play, the player's setting off.
fs::path PrepareDraw(int song, const std::string& songFile, int seed, bool beatPlay) {
    const fs::path dir =
        fs::temp_directory_path() / ("tumblewick-beat-every-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(song) + "-" + std::to_string(seed) + (beatPlay ? "-on" : "-off"));
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "songs");
    const fs::path served = fs::path(TW_SOURCE_DIR) / "tools/content/storage/music";
    for (const std::string& name : {songFile + ".ogg", songFile + ".beats.json"})
        if (fs::exists(served / name)) fs::copy_file(served / name, dir / "data" / "songs" / name);
    if (!beatPlay) {
        EXPECT_TRUE(tw::Preferences::Open(dir / "data" / "prefs.sqlite"));
        tw::Preferences::SetInt(PrefKeys::BeatPlay, 0);
        tw::Preferences::Close();
    }
    return dir;
}

// Music level `song` played once by the bot from `seed` in `dir`; the run ends with the level.
Draw PlayDraw(const fs::path& dir, int song, int seed) {
    const std::string command = "'" + std::string(TW_GAME_BINARY) + "' --data-dir '" + (dir / "data").string() +
                                "' --headless --no-render --autoplay --offline --seed " + std::to_string(seed) +
                                " --mode music --song " + std::to_string(song) +
                                " --levels 1 --seconds 300 --report '" + (dir / "r.json").string() + "' > '" +
                                (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(dir / "r.json");
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    Draw draw;
    if (report.is_object() && !report["levels"].empty()) draw.won = report["levels"][0]["result"] == "won";
    if (report.is_object())
        for (const auto& level : report["beat_play_levels"]) {
            if (level["level"] != song) continue;
            const int landings = level["landings"].get<int>();
            draw.landings += landings;
            draw.onBeat += static_cast<int>(std::lround(level["on_beat_landing_share"].get<double>() * landings));
        }
    fs::remove_all(dir);
    return draw;
}

// Every Music level, from the same draws with beat play on and off: each on the beat at
// least 90 % of its landings, and won as often (within 10 points) as without beat play.
// The draws are paired: a draw's seed decides its floors, its items and which floors the
// bot misjudges, whatever the pace, so a level won on one side of a pair and lost on the
// other was won or lost by beat play's timing; 20 pairs a level, where 10 independent
// draws a side would differ by more than 10 points by chance alone. The levels are shared
// out over kShards tests, so that a run of the suite can spread them over its cores.
constexpr int kShards = 4;
class EveryMusicLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryMusicLevel, LandsOnTheBeatAndIsWonAsOftenAsWithout) {
    constexpr int kDraws = 20;
    constexpr int kJobs = 3;
    std::ifstream table(fs::path(TW_SOURCE_DIR) / "assets/Configs/music.csv");
    std::stringstream text;
    text << table.rdbuf();
    const std::vector<std::vector<std::string>> rows = Toolkit::CsvReader::DeserializeByRow(text.str(), true);
    const int levels = static_cast<int>(rows.size());
    constexpr std::size_t kFileName = 7;  // the music table's "file_name" column
    ASSERT_GE(levels, 12);
    struct Job {
        int song, seed;
        bool beatPlay;
    };
    std::vector<int> songs;
    for (int song = 1 + GetParam(); song <= levels; song += kShards) songs.push_back(song);
    std::vector<Job> jobs;
    for (const int song : songs)
        for (int seed = 1; seed <= kDraws; ++seed)
            for (const bool beatPlay : {true, false}) jobs.push_back({song, seed, beatPlay});
    // The data folders are made here (the preference store is one per process), the runs
    // shared out to a few workers.
    std::vector<fs::path> dirs;
    for (const Job& job : jobs)
        dirs.push_back(
            PrepareDraw(job.song, rows[static_cast<std::size_t>(job.song - 1)].at(kFileName), job.seed, job.beatPlay));
    std::vector<Draw> draws(jobs.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kJobs; ++w)
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < jobs.size(); i = next++)
                draws[i] = PlayDraw(dirs[i], jobs[i].song, jobs[i].seed);
        });
    for (std::thread& worker : workers) worker.join();
    for (const int song : songs) {
        int landings = 0, onBeat = 0, with = 0, without = 0, offLandings = 0, split = 0;
        for (std::size_t i = 0; i < jobs.size(); i += 2) {  // a draw with beat play, then the same without
            if (jobs[i].song != song) continue;
            const Draw& on = draws[i];
            const Draw& off = draws[i + 1];
            with += on.won ? 1 : 0;
            without += off.won ? 1 : 0;
            split += on.won != off.won ? 1 : 0;
            landings += on.landings;
            onBeat += on.onBeat;
            offLandings += off.landings;
        }
        std::cout << "song level " << song << ": " << onBeat << " of " << landings << " landings on the beat; won "
                  << with << " of " << kDraws << " with beat play, " << without << " without (" << split
                  << " pairs split)\n";
        ASSERT_GT(landings, 0) << "song level " << song << ": no landing counted";
        EXPECT_GE(onBeat, 0.9 * landings) << "song level " << song;
        EXPECT_EQ(offLandings, 0) << "song level " << song << ": landings counted without beat play";
        EXPECT_LE(std::abs(with - without), kDraws / 10) << "song level " << song << ": won " << with << " of "
                                                         << kDraws << " with beat play, " << without << " without";
    }
}

INSTANTIATE_TEST_SUITE_P(BeatPlay, EveryMusicLevel, ::testing::Range(0, kShards));

}  // namespace

#include "config/DataManager.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/BeatMap.h"
#include "platform/audio/SoundManager.h"
#include "platform/render/RenderSettings.h"
#include "play/BeatLock.h"
#include "play/BeatPulse.h"
#include "play/GameplayBall.h"
#include "play/GameplayScene.h"
#include "play_fixture.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"

namespace {

// A Music level of the first shipped song on floors that never open: the ball bounces
// on floor 1, landing after landing.
class BeatBounce : public PlayFixture {
protected:
    // A Music level of the first shipped song on `floors`, its song playing.
    void PlaySong(const std::string& floors) {
        FixtureTowers({"2"});
        Table("music",
              "level,required_time,required_diamond,diamond,floors,name,price,file_name,difficulty\n"
              "1,100,1,0," +
                  floors + ",Sunrise Steps,0,sunrise_steps,easy\n");
        Data().gameMode = EGameMode::Music;
        Data().musicLevel = 1;
        Play();
        // The play scene alone has no music manager: the song is started as it would start it.
        tw::SoundManager::PlayMusic(tw::Resources::Load<tw::AudioClip>("Sounds/Music/sunrise_steps"), true);
        Touch();
    }
    // The game seconds between the landings the ball makes in `seconds` of play.
    std::vector<double> LandingGaps(float seconds) {
        PlaySong("222222");
        StepSeconds(2.0f);
        std::vector<double> landings;
        bool wasJumping = true;
        const double end = tw::Time::timeAsDouble() + seconds;
        while (tw::Time::timeAsDouble() < end) {
            Step(1, 0.01f);
            const bool jumping = Controller().Ball()->State() == EBallState::Jumping;
            if (jumping && !wasJumping) landings.push_back(tw::Time::timeAsDouble());
            wasJumping = jumping;
        }
        std::vector<double> gaps;
        for (std::size_t i = 1; i < landings.size(); ++i) gaps.push_back(landings[i] - landings[i - 1]);
        return gaps;
    }
};

// With beat play each bounce takes whole beats of the song (112 a minute).
TEST_F(BeatBounce, BouncesTakeWholeBeats) {
    const std::vector<double> gaps = LandingGaps(8);
    ASSERT_GE(gaps.size(), 4u);
    const double beat = 60.0 / 112.0;
    for (const double gap : gaps) {
        const double beats = gap / beat;
        EXPECT_NEAR(beats, std::round(beats), 0.08) << gap;
        EXPECT_GE(std::round(beats), 1.0);
    }
    // Every landing but the drop from the start floor, which no beat decided.
    EXPECT_GE(Controller().Beat().Landings(), 4);
    EXPECT_GE(Controller().Beat().OnBeatLandings(), Controller().Beat().Landings() - 1);
}

// With beat play off the bounce keeps its own period, as before: no lock, every gap alike.
TEST_F(BeatBounce, BeatPlayOffKeepsTheBallsOwnPace) {
    DataHelper::SetBool(PrefKeys::BeatPlay, false);
    const std::vector<double> gaps = LandingGaps(8);
    ASSERT_GE(gaps.size(), 4u);
    for (const double gap : gaps) EXPECT_NEAR(gap, gaps.front(), 0.011);
    EXPECT_FALSE(Controller().Beat().Active());
    const double beat = 60.0 / 112.0;
    EXPECT_GT(std::abs(gaps.front() / beat - std::round(gaps.front() / beat)), 0.08)
        << "the ball's own bounce happens to take whole beats; the test shows nothing";
}

// Floors that open under the ball, then one that never does: the drop through the gaps
// is timed to land on the beat, scores the bonus and shows the praise word; the bounces
// after it are no drops; with beat play off no drop is judged against the beat at all.
TEST_F(BeatBounce, DropsThatLandOnTheBeatScoreABonusAndArePraised) {
    for (const bool beatPlay : {true, false}) {
        SCOPED_TRACE(beatPlay);
        DataHelper::SetBool(PrefKeys::BeatPlay, beatPlay);
        PlaySong("11112");
        int onBeat = 0, passed = 0, points = 0;
        bool praised = false;
        const auto pass = Controller().onPassFloor;
        Controller().onPassFloor = [&](int combo, bool perfect) {
            ++passed;
            points += combo;
            pass(combo, perfect);
        };
        const auto drop = Controller().onBeatDrop;
        Controller().onBeatDrop = [&] {
            ++onBeat;
            drop();
            praised = praised || Scene().txtOnBeat->text() == "ON BEAT!";
        };
        StepSeconds(8.0f);
        ASSERT_GE(passed, 4);
        EXPECT_GE(Controller().Beat().Landings(), beatPlay ? 3 : 0) << "the ball bounces on after the drop";
        EXPECT_EQ(onBeat, beatPlay ? 1 : 0);
        EXPECT_EQ(praised, beatPlay);
        EXPECT_EQ(Scene().Score(), points + onBeat * GameplayScene::kOnBeatBonus);
    }
}

// The pulse: at once on a beat, fading within the beat; a bar's first beat and a loud
// section pulse harder.
TEST(BeatPulseStrength, RisesOnEachBeatAndFadesBeforeTheNext) {
    tw::BeatMap map;
    map.tempo = 120;
    map.length = 8;
    for (int i = 0; i < 16; ++i) map.beats.push_back(0.5 * i);
    map.downbeats = {0, 4, 8, 12};
    map.sections = {{0, 1.0, 4}, {4, 0.2, 1}};
    EXPECT_EQ(BeatPulse::Strength(map, -0.1), 0.0f);
    EXPECT_FLOAT_EQ(BeatPulse::Strength(map, 0.0), BeatPulse::kDownbeatStrength);
    EXPECT_FLOAT_EQ(BeatPulse::Strength(map, 0.5), BeatPulse::kBeatStrength);
    EXPECT_LT(BeatPulse::Strength(map, 0.25), 0.2f * BeatPulse::kDownbeatStrength);  // gone by half a beat
    EXPECT_GT(BeatPulse::Strength(map, 0.05), BeatPulse::Strength(map, 0.15));
    EXPECT_LT(BeatPulse::Strength(map, 4.0), 0.5f * BeatPulse::Strength(map, 0.0));  // the quiet section
}

// In beat play the scene's light swells on the beats and settles between them, and is
// beat play off, it never moves.
TEST_F(BeatBounce, TheLightPulsesWithTheBeatOnlyInBeatPlay) {
    for (const bool beatPlay : {true, false}) {
        SCOPED_TRACE(beatPlay);
        DataHelper::SetBool(PrefKeys::BeatPlay, beatPlay);
        PlaySong("222222");
        const float base = tw::RenderSettings::Current().lightIntensity;  // as the scene set it
        float low = 1e9f, high = 0;
        for (int i = 0; i < 300; ++i) {
            Step(1, 0.01f);
            low = std::min(low, tw::RenderSettings::Current().lightIntensity);
            high = std::max(high, tw::RenderSettings::Current().lightIntensity);
        }
        if (beatPlay) {
            EXPECT_GT(high, base * 1.08f);
            EXPECT_LT(low, base * 1.02f);
            EXPECT_LE(high, base * (1 + BeatPulse::kLightGain) + 1e-4f);
        } else {
            EXPECT_FLOAT_EQ(high, base);
            EXPECT_FLOAT_EQ(low, base);
        }
    }
}

// Each stretch aims at the beat nearest its own landing that the rate limits reach: the
// earlier beat only while no more than 1.5 times as fast, and none at all (its own pace)
// when even the slowest rate lands before the next beat.
TEST(BeatLockRate, AimsAtTheNearestReachableBeat) {
    tw::BeatMap map;
    map.tempo = 120;
    map.length = 8;
    for (int i = 0; i < 16; ++i) map.beats.push_back(0.5 * i);
    const struct {
        double heard, natural, rate;
    } cases[] = {{0, 0.45, 0.9},         // the beat just after
                 {0, 0.70, 1.4},         // the beat before, nearer and reachable
                 {0, 0.74, 1.48},        //   still within 1.5
                 {0, 0.76, 0.76},        // the beat after is nearer
                 {0.3, 0.4, 0.4 / 0.7},  // the beat before would need twice the pace: the one after
                 {0, 0.06, 1.0}};        // the next beat needs less than the slowest rate: off the beat
    for (const auto& c : cases) {
        BeatLock lock;
        lock.Begin(&map, map.length, 0);
        lock.Follow(c.heard);
        EXPECT_NEAR(lock.Rate(c.natural), c.rate, 1e-9) << c.heard << " + " << c.natural;
    }
}

}  // namespace
