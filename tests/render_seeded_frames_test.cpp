// Seeded frames of the whole game drawn offscreen and compared with pictures kept in
// tests/golden/frames: a change to how frames are drawn (batching, blending, programs)
// must leave what the player sees within the tolerance two drivers may round apart.
// After a change to the look on purpose, write the pictures anew with
// TW_WRITE_FRAMES=1 ctest -R SeededFrames, look at them, and say why.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/Texture.h"
#include "support/PictureDifference.h"

namespace {
namespace fs = std::filesystem;

struct SeededFrame {
    const char* name;
    const char* args;  // the frame drawn last is the one compared
};
// The home screen (interface over its backdrop), a song's level in play (the tower,
// the ball, shards, the heads-up display) and the start of an Arcade run.
constexpr SeededFrame kFrames[] = {
    {"home", "--mode home --frames 60"},
    {"music", "--mode music --song 1 --autoplay --frames 150"},
    {"arcade", "--mode arcade --autoplay --frames 150"},
};

class SeededFrames : public ::testing::TestWithParam<SeededFrame> {};

TEST_P(SeededFrames, MatchTheKeptPicture) {
    const SeededFrame& frame = GetParam();
    const fs::path dir =
        fs::temp_directory_path() / ("tumblewick-frames-" + std::string(frame.name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "frame.png";
    const std::string command = "'" + std::string(TW_GAME_BINARY) + "' --headless --window 540x960 --seed 5 " +
                                "--data-dir '" + (dir / "data").string() + "' " + frame.args + " --screenshot '" +
                                shot.string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const fs::path kept = fs::path(TW_SOURCE_DIR) / "tests/golden/frames" / (std::string(frame.name) + ".png");
    if (std::getenv("TW_WRITE_FRAMES")) fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
    const auto drawn = tw::Texture::FromFile(shot);
    const auto expected = tw::Texture::FromFile(kept);
    fs::remove_all(dir);
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(expected, nullptr) << kept;
    ASSERT_EQ(drawn->width, expected->width);
    ASSERT_EQ(drawn->height, expected->height);
    const PictureDifference d = PictureDifference::Between(*drawn, *expected);
    std::cout << frame.name << ": largest channel difference " << d.largest << " (" << d.differing << " of "
              << drawn->pixels.size() << " channels differ)\n";
    EXPECT_LE(d.largest, PictureDifference::kTolerance) << frame.name;
}

INSTANTIATE_TEST_SUITE_P(Game, SeededFrames, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
