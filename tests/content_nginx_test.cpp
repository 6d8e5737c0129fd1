/*
 * Runs the game binary headless against nginx on a prepared content folder and compares what the
 * game stored with what was published. The folder is a copy of the shipped one with an edited
 * music table, so a match shows that the table came over HTTP and not from the game's own assets.
 * Without nginx the test fails where CI is set and is skipped elsewhere.
 */
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/ContentFolder.h"
#include "support/NginxProcess.h"
#include "support/OggFiles.h"

namespace fs = std::filesystem;

// Any static host serves the content: nginx with the repository's configuration
// delivers a song and a table update to the game.
namespace {
TEST(StaticHost, NginxServesASongAndATableUpdateToTheGame) {
    if (!fs::exists(NginxProcess::kBinary)) {
        if (std::getenv("CI")) FAIL() << "nginx is not installed (scripts/bootstrap installs nginx-light)";
        GTEST_SKIP() << "nginx is not installed";
    }
    const fs::path dir = ContentFolder::Scratch("tw-static-host");
    fs::create_directories(dir / "data");
    const fs::path content = dir / "content";
    ContentFolder::CopyShipped(content);
    std::string music = OggFiles::ReadBytes(fs::path(TW_SOURCE_DIR) / "assets/Configs/music.csv");
    // The 13 is the length of "Sunrise Steps". If that name ever leaves the shipped table, find
    // gives npos and replace throws std::out_of_range.
    music.replace(music.find("Sunrise Steps"), 13, "Sunrise Stairs");
    ContentFolder::PublishTable(content, "music", music, "nginx-1");

    auto nginx =
        std::make_unique<NginxProcess>(fs::path(TW_SOURCE_DIR) / "tools/content-server/static-host.nginx.conf",
                                       dir / "run", std::map<std::string, std::string>{{"ROOT", content.string()}});
    ASSERT_TRUE(nginx->Running()) << nginx->Errors();
    const int port = nginx->Port();

    const int status = ChildProcess::Run(
        {TW_GAME_BINARY, "--headless", "--no-render", "--data-dir", (dir / "data").string(), "--mode", "music",
         "--song", "9", "--content-url", "http://127.0.0.1:" + std::to_string(port), "--seconds", "8"},
        dir / "game.log", 120000);
    EXPECT_EQ(status, 0) << OggFiles::ReadBytes(dir / "game.log");
    EXPECT_EQ(OggFiles::ReadBytes(dir / "data" / "songs" / "tidal_pulse.ogg"),
              OggFiles::ReadBytes(content / "storage" / "music" / "tidal_pulse.ogg"));
    EXPECT_EQ(OggFiles::ReadBytes(dir / "data" / "configs" / "music.csv"), music);
    const std::string access = nginx->AccessLog();
    EXPECT_NE(access.find("GET /storage/config/music.csv"), std::string::npos) << access;
    // nginx runs out of a folder inside dir, so it has to stop before the tree is removed.
    nginx.reset();
    fs::remove_all(dir);
}

}  // namespace
