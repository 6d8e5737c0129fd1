// Beat play: a bot playing Music levels lands the ball on the song's beats, as the run
// report counts them (the songs the bot wins, so that each has landings to count).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
    for (const int song : {1, 2, 6}) {
        const nlohmann::json report = BotRun(song, 150);
        const nlohmann::json& levels = report["beat_play_levels"];
        ASSERT_TRUE(levels.is_array()) << song;
        ASSERT_FALSE(levels.empty()) << "song " << song << ": no Music level counted";
        int landings = 0;
        for (const auto& level : levels) {
            landings += level["landings"].get<int>();
            EXPECT_GE(level["on_beat_landing_share"].get<double>(), 0.9) << "song " << song << ": " << level;
        }
        EXPECT_GE(landings, 4) << song;
    }
}

}  // namespace
