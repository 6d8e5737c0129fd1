// The whole game on both kinds of GL context: the same seeded frame drawn on
// OpenGL 3.3 core and on OpenGL ES 3.0 looks the same, and a machine that
// cannot give an ES 3 context is told so in one line. These need Mesa's
// offscreen GL and never skip.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/render/Texture.h"
#include "support/PictureDifference.h"

namespace {
namespace fs = std::filesystem;

class GlContexts : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tumblewick-contexts-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs the game offscreen on `api` with `args` (and `env` before it); the exit code, stderr in `err`.
    int RunOn(const std::string& api, const std::string& args, const std::string& env = "") {
        const fs::path errFile = dir / (api + "-stderr.txt");
        const std::string command = env + " '" + std::string(TW_GAME_BINARY) + "' --headless --gl " + api +
                                    " --data-dir '" + (dir / api).string() + "' " + args + " 2> '" + errFile.string() +
                                    "' > /dev/null";
        const int status = std::system(command.c_str());
        std::ifstream in(errFile);
        err.assign(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
    std::string err;
};
}  // namespace

TEST_F(GlContexts, TheSameSeededFrameLooksTheSameOnCoreAndEs3) {
    std::unique_ptr<tw::Texture> pictures[2];
    const std::string apis[2] = {"core", "es3"};
    for (int i = 0; i < 2; ++i) {
        const fs::path shot = dir / (apis[i] + ".png"), report = dir / (apis[i] + ".json");
        // Straight into a song's level, the bot playing: the tower, the ball, shards and the heads-up display.
        // The pictures are this test's work; the game's leaks are checked by the other runs. The leak
        // checker's stop-the-world step at exit can crash on the GL driver's threads of a loaded machine.
        ASSERT_EQ(RunOn(apis[i],
                        "--seed 5 --mode music --song 1 --autoplay --seconds 2.5 --screenshot '" + shot.string() +
                            "' --report '" + report.string() + "'",
                        "ASAN_OPTIONS=detect_leaks=0"),
                  0)
            << apis[i] << ": " << err;
        std::ifstream in(report);
        const auto render = nlohmann::json::parse(in)["render"];
        EXPECT_EQ(render["gl"], apis[i]);
        EXPECT_EQ(render["gl_version"].get<std::string>().rfind("OpenGL ES 3", 0) == 0, apis[i] == "es3")
            << render["gl_version"];
        pictures[i] = tw::Texture::FromFile(shot);
        ASSERT_NE(pictures[i], nullptr) << shot;
    }
    const tw::Texture& core = *pictures[0];
    const tw::Texture& es = *pictures[1];
    ASSERT_EQ(core.width, es.width);
    ASSERT_EQ(core.height, es.height);
    const PictureDifference d = PictureDifference::Between(core, es);
    ::testing::Test::RecordProperty("largest_difference", d.largest);
    std::cout << "largest channel difference between core and es3: " << d.largest << " (" << d.differing << " of "
              << core.pixels.size() << " channels differ)\n";
    EXPECT_LE(d.largest, PictureDifference::kTolerance);
    // A blank frame on both would match too: the level's tower must be in the picture.
    std::size_t unlikeCorner = 0;
    for (std::size_t i = 0; i + 3 < es.pixels.size(); i += 4)
        unlikeCorner +=
            std::abs(int(es.pixels[i]) - int(es.pixels[0])) + std::abs(int(es.pixels[i + 1]) - int(es.pixels[1])) > 60;
    EXPECT_GT(unlikeCorner, es.pixels.size() / 4 / 20) << "the frame is nearly one colour";
}

TEST_F(GlContexts, NoEs3ContextIsOneLineAndExitCodeThree) {
    // Mesa then offers nothing above OpenGL ES 2.0.
    EXPECT_EQ(RunOn("es3", "--frames 1", "MESA_GLES_VERSION_OVERRIDE=2.0"), 3);
    EXPECT_EQ(err.rfind("tumblewick: ", 0), 0u) << err;
    EXPECT_NE(err.find("OpenGL ES 3.0"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}
