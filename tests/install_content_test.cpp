// The game as `cmake --install` leaves it, started with no content address: the songs
// and tables it would download come from the content folder installed beside it, through
// the same checks as a download.
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/ContentFolder.h"
#include "support/OggFiles.h"

namespace fs = std::filesystem;

namespace {
class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ContentFolder::Scratch("tw-installed");
        ASSERT_EQ(ChildProcess::Run({TW_CMAKE_COMMAND, "--install", TW_TEST_BINARY_DIR, "--prefix", Prefix().string()},
                                    dir / "install.log", 120000),
                  0)
            << OggFiles::ReadBytes(dir / "install.log");
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Prefix() const { return dir / "prefix"; }
    fs::path Content() const { return Prefix() / "share/tumblewick/content"; }
    fs::path Data() const { return dir / "data"; }
    std::vector<std::string> GameArgs(std::vector<std::string> args) const {
        args.insert(args.begin(), {(Prefix() / "bin/tumblewick").string(), "--headless", "--no-render", "--data-dir",
                                   Data().string()});
        return args;
    }
    // Plays song 8 for a few seconds: the report.
    nlohmann::json PlaySongEight() {
        const fs::path report = dir / "report.json";
        EXPECT_EQ(ChildProcess::Run(
                      GameArgs({"--mode", "music", "--song", "8", "--seconds", "3", "--report", report.string()}),
                      dir / "game.log", 120000),
                  0)
            << OggFiles::ReadBytes(dir / "game.log");
        return nlohmann::json::parse(OggFiles::ReadBytes(report), nullptr, false);
    }
    fs::path dir;
};

TEST_F(InstalledGame, PlaysADownloadableSongAndTakesAPublishedTableFromItsContentFolder) {
    ASSERT_TRUE(fs::is_regular_file(Content() / "storage/music/glass_garden.ogg"));
    const nlohmann::json report = PlaySongEight();
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(fs::path(report["content"].get<std::string>()), Content());
    ASSERT_EQ(report["levels"].size(), 1u) << report["levels"];
    EXPECT_EQ(report["levels"][0]["mode"], "Music");
    EXPECT_EQ(report["levels"][0]["level"], 8);
    EXPECT_EQ(report["music"], (Data() / "songs/glass_garden.ogg").string());
    EXPECT_EQ(OggFiles::ReadBytes(Data() / "songs/glass_garden.ogg"),
              OggFiles::ReadBytes(Content() / "storage/music/glass_garden.ogg"));

    // A new music table is published in the installed folder: song 8 now plays another file.
    std::string music = OggFiles::ReadBytes(Content() / "storage/config/music.csv");
    music.replace(music.find("Glass Garden,0,glass_garden"), 27, "Glass Garden,0,copper_comet");
    ContentFolder::PublishTable(Content(), "music", music, "t1");
    {
        // A simulated run outpaces the table check: it plays on until the table is there.
        ChildProcess game(GameArgs({"--seconds", "100000"}), dir / "game.log");
        EXPECT_TRUE(ContentFolder::WaitForFile(Data() / "configs/music.csv", 20000))
            << OggFiles::ReadBytes(dir / "game.log");
        game.Signal(SIGTERM);
        game.Wait(20000);
    }
    EXPECT_EQ(OggFiles::ReadBytes(Data() / "configs/music.csv"), music);
    EXPECT_EQ(PlaySongEight()["music"], (Data() / "songs/copper_comet.ogg").string());
}

}  // namespace
