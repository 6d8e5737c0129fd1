// The game's drawing choices from the command line: offscreen GL with a
// screenshot and draw-call figures, no drawing in simulation, and a clear
// failure when no GL context can be made.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/DialogShowcase.h"
#include "app/ScreenGallery.h"
#include "platform/render/Texture.h"

namespace {
namespace fs = std::filesystem;

class RenderApp : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              (std::string("tumblewick-app-") + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs the game with `args` (and `env` before it); the exit code, stderr in `err`.
    int Run(const std::string& args, const std::string& env = "") {
        const fs::path errFile = dir / "stderr.txt";
        const std::string command = env + " '" + std::string(TW_GAME_BINARY) + "' --data-dir '" +
                                    (dir / "data").string() + "' " + args + " 2> '" + errFile.string() +
                                    "' > /dev/null";
        const int status = std::system(command.c_str());
        std::ifstream in(errFile);
        err.assign(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    nlohmann::json Report() {
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in);
    }
    fs::path dir;
    std::string err;
};
}  // namespace

TEST_F(RenderApp, HeadlessDrawsOffscreenAndWritesTheLastFrame) {
    const fs::path shot = dir / "shot.png";
    const int code = Run("--headless --frames 5 --screenshot '" + shot.string() + "' --report '" +
                         (dir / "report.json").string() + "'");
    // A machine without OpenGL skips; on CI, where Mesa is installed, exit 3 is a fault.
    if (code == 3 && !std::getenv("CI")) GTEST_SKIP() << "no OpenGL context here: " << err;
    ASSERT_EQ(code, 0) << err;
    const auto picture = tw::Texture::FromFile(shot);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 540);
    EXPECT_EQ(picture->height, 960);
    const auto report = Report();
    EXPECT_EQ(report["render"]["backend"], "gl-offscreen");
    EXPECT_GT(report["render"]["draw_calls_per_frame"]["last"].get<int>(), 0);
    EXPECT_LE(report["render"]["draw_calls_per_frame"]["max"].get<int>(), 40);
}

// Offscreen, a window's shape is drawn as the window shows it: the whole portrait
// picture in the middle, laid out as at any other size, and darkened blurred bars beside it.
TEST_F(RenderApp, HeadlessLandscapeShowsThePictureBetweenItsBars) {
    const auto shoot = [&](const char* window) {
        const fs::path shot = dir / (std::string(window) + ".png");
        const int code = Run(std::string("--headless --show-dialog home --window ") + window + " --screenshot '" +
                             shot.string() + "'");
        EXPECT_EQ(code, 0) << err;
        return tw::Texture::FromFile(shot);
    };
    const auto portrait = shoot("540x960");
    if (!portrait && !std::getenv("CI")) GTEST_SKIP() << "no OpenGL context here: " << err;
    const auto landscape = shoot("1280x720");
    ASSERT_NE(portrait, nullptr);
    ASSERT_NE(landscape, nullptr);
    ASSERT_EQ(landscape->width, 1280);
    ASSERT_EQ(landscape->height, 720);
    // Mean brightness of columns [x0, x1).
    const auto brightness = [](const tw::Texture& t, int x0, int x1) {
        double sum = 0;
        for (int y = 0; y < t.height; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c)
                    sum += t.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) +
                                     static_cast<std::size_t>(x)) *
                                        4 +
                                    static_cast<std::size_t>(c)];
        return sum / (3.0 * t.height * (x1 - x0));
    };
    const double whole = brightness(*portrait, 0, portrait->width);
    const double middle = brightness(*landscape, 438, 842);  // the 405 pixels of the picture
    EXPECT_NEAR(middle, whole, 0.05 * whole) << "the middle shows the portrait picture";
    for (const auto& [x0, x1] : {std::pair{0, 430}, std::pair{850, 1280}})
        EXPECT_LT(brightness(*landscape, x0, x1), 0.75 * middle) << "a bar beside it, darkened: " << x0;
}

TEST_F(RenderApp, SimulationCountsDrawsButHasNoPicture) {
    EXPECT_EQ(Run("--headless --no-render --frames 5 --report '" + (dir / "report.json").string() + "'"), 0) << err;
    const auto report = Report();
    EXPECT_EQ(report["render"]["backend"], "null");
    EXPECT_GT(report["render"]["draw_calls_per_frame"]["last"].get<int>(), 0);
    EXPECT_EQ(Run("--headless --no-render --frames 5 --screenshot '" + (dir / "shot.png").string() + "'"), 1);
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

TEST_F(RenderApp, NoGraphicsIsAOneLineErrorAndExitCodeThree) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
    EXPECT_EQ(Run("--frames 1", "env -u SDL_VIDEODRIVER XDG_RUNTIME_DIR='" + dir.string() + "'"), 3);
    EXPECT_EQ(err.find("tumblewick: "), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(RenderApp, WindowedGameOpensAWindowOnAnXServer) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    ASSERT_EQ(Run("--frames 30 --report '" + (dir / "report.json").string() + "'", "xvfb-run -a"), 0) << err;
    const auto report = Report();
    EXPECT_EQ(report["render"]["backend"], "gl-window");
    EXPECT_GT(report["render"]["draw_calls_per_frame"]["last"].get<int>(), 0);
    EXPECT_EQ(report["frames"], 30);
}

// A start straight into a song has the managers the loading screen makes: the
// level ends reach the analytics file, the dialogs have their sounds and ads.
TEST_F(RenderApp, MusicStartPlaysWithTheRunsManagers) {
    ASSERT_EQ(Run("--headless --no-render --mode music --song 1 --autoplay --seed 4 --seconds 90 --report '" +
                  (dir / "report.json").string() + "'"),
              0)
        << err;
    const auto report = Report();
    ASSERT_GT(report["won"].get<int>() + report["lost"].get<int>(), 0);
    EXPECT_EQ(report["levels"][0]["mode"], "Music");
    std::ifstream events(dir / "data" / "analytics.jsonl");
    std::string line;
    int count = 0;
    // The song's events, up to the bot's first visit home after its result.
    const auto home = [](const nlohmann::json& e) {
        return e["name"] == "claim_gem_giftshop" || e["name"] == "music_song_play" || e["name"] == "click_play_level";
    };
    while (std::getline(events, line)) {
        const auto event = nlohmann::json::parse(line);
        if (home(event)) break;
        EXPECT_TRUE(event["name"] == "play_level" || event["name"] == "click_tryagain_music" ||
                    event["name"] == "revive_play_music")
            << line;
        ++count;
    }
    EXPECT_GT(count, 0) << "no events reached the analytics file";
}

// A long bot run keeps playing through its deaths, and the report's totals agree
// with the analytics events the run wrote: a win's level end, a revive, a try again
// or a visit home after each loss (the run ends inside a level, so every loss was
// followed by one).
TEST_F(RenderApp, BotRunReportsWinsLossesRevivesAndRewards) {
    ASSERT_EQ(Run("--headless --no-render --autoplay --seed 3 --seconds 150 --report '" +
                  (dir / "report.json").string() + "'"),
              0)
        << err;
    const auto report = Report();
    ASSERT_EQ(report["levels"].back()["result"], "unfinished");
    std::vector<int> wonLevels, eventLevels;
    int gems = 0, lostArcade = 0, endedMusic = 0;
    for (const auto& level : report["levels"]) {
        if (level["result"] == "won") wonLevels.push_back(level["level"].get<int>());
        if (level["mode"] == "Arcade" && level["result"] == "lost") ++lostArcade;
        if (level["mode"] == "Music" && level["result"] != "unfinished") ++endedMusic;
        gems += level["gems"].get<int>();
    }
    std::map<std::string, int> events;
    std::ifstream file(dir / "data" / "analytics.jsonl");
    for (std::string line; std::getline(file, line);) {
        const auto event = nlohmann::json::parse(line);
        ++events[event["name"].get<std::string>()];
        if (event["name"] == "play_level") eventLevels.push_back(event["params"]["level"].get<int>());
    }
    EXPECT_EQ(report["won"], events["play_level"]);
    EXPECT_EQ(eventLevels, wonLevels);
    // Each Arcade loss tries again or goes home; each song's result goes home.
    EXPECT_EQ(lostArcade + endedMusic, events["click_tryagain_level"] + report["bot_taps"].value("OnHome", 0));
    EXPECT_EQ(report["revives"], events["revive_play_level"] + events["revive_play_music"]);
    EXPECT_EQ(report["gems_rewarded"], gems);
    EXPECT_GT(report["won"].get<int>(), report["lost"].get<int>()) << "the bot wins most levels";
    EXPECT_GT(report["lost"].get<int>(), 0) << "the run reached a death and played on";
    EXPECT_GT(report["revives"].get<int>(), 0);
    EXPECT_GT(gems, 0);
    EXPECT_GE(report["bot_taps"]["OnRetry"].get<int>(), report["revives"].get<int>())
        << "every revive was asked for with a tap";
}

// The bot's tour through the game: from a result it goes home, drags the song list,
// starts a song it owns from its row (Music mode), comes back home after the song's
// result and plays Arcade again; a gift or a purchase is made on the way.
TEST_F(RenderApp, BotGoesHomeStartsASongFromTheListAndComesBackToArcade) {
    ASSERT_EQ(Run("--headless --no-render --autoplay --seed 3 --seconds 420 --report '" +
                  (dir / "report.json").string() + "'"),
              0)
        << err;
    const auto report = Report();
    EXPECT_GE(report["home_visits"].get<int>(), 2);
    EXPECT_GE(report["songs_started_from_list"].get<int>(), 1);
    EXPECT_GE(report["gifts_claimed"].get<int>() + report["shop_purchases"].get<int>(), 1);
    bool musicThenArcade = false;
    const auto& levels = report["levels"];
    for (std::size_t i = 0; i + 1 < levels.size(); ++i)
        musicThenArcade = musicThenArcade || (levels[i]["mode"] == "Music" && levels[i + 1]["mode"] == "Arcade");
    EXPECT_TRUE(musicThenArcade) << "after a song the bot went home and back to Arcade";
}

// One language at one shape keeps the run short; the full gallery is the same per entry.
TEST_F(RenderApp, GalleryWritesAPicturePerScreenAndAnIndexOfThem) {
    const fs::path gallery = dir / "gallery";
    // Leak checks of the game's runs are other tests' work; here the copies run side by side
    // and the leak checker's own stop-the-world step cannot always attach to them.
    const int code =
        Run("--gallery '" + gallery.string() + "' --language German --window 540x960", "ASAN_OPTIONS=detect_leaks=0");
    if (code == 1 && err.find("exit 3") != std::string::npos && !std::getenv("CI"))
        GTEST_SKIP() << "no OpenGL context here: " << err;
    ASSERT_EQ(code, 0) << err;
    std::ifstream in(gallery / "index.html");
    const std::string index(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(ScreenGallery(*AppOptions::Parse({"--gallery", "x", "--language", "German", "--window", "540x960"}, err))
                  .Shots()
                  .size(),
              DialogShowcase::Names().size());
    for (const std::string& screen : DialogShowcase::Names()) {
        const std::string file = screen + "/German-portrait.png";
        EXPECT_NE(index.find("src=\"" + file + "\""), std::string::npos) << file;
        const auto picture = tw::Texture::FromFile(gallery / file);
        ASSERT_NE(picture, nullptr) << file;
        EXPECT_EQ(picture->width, 540) << file;
        EXPECT_EQ(picture->height, 960) << file;
    }
    EXPECT_FALSE(fs::exists(gallery / ".runs")) << "the runs' data folders are cleared once all succeeded";
}
