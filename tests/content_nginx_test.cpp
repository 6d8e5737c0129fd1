/*
 * Fills in the repository's nginx configuration for a scratch folder, starts nginx on a local port
 * and waits until it answers. One run of the game then has to fetch both a song and a changed
 * table from it. The result is checked in the game's data folder and in nginx's access log. The
 * content must be published before the game starts, and nginx must have ended before the folder is
 * removed.
 */
#include <httplib.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/ContentFolder.h"
#include "support/ContentServerProcess.h"
#include "support/OggFiles.h"
#include "support/RawHttpServer.h"

namespace fs = std::filesystem;

// Any static host serves the content: nginx with the repository's configuration
// delivers a song and a table update to the game.
namespace {
const fs::path kNginx = "/usr/sbin/nginx";

// Replaces every occurrence, searching from the start each time, so the value must not contain the
// placeholder or the loop would not end.
std::string Filled(std::string text, const std::string& name, const std::string& value) {
    for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), value);
    return text;
}

TEST(StaticHost, NginxServesASongAndATableUpdateToTheGame) {
    if (!fs::exists(kNginx)) {
        // On a CI machine a missing nginx is a failure, so the test cannot drop out unnoticed;
        // elsewhere it is skipped.
        if (std::getenv("CI")) FAIL() << "nginx is not installed (scripts/bootstrap installs nginx-light)";
        GTEST_SKIP() << "nginx is not installed";
    }
    const fs::path dir = fs::temp_directory_path() / "tw-static-host";
    // Clears what an interrupted earlier run may have left under this fixed name.
    fs::remove_all(dir);
    fs::create_directories(dir / "run");
    fs::create_directories(dir / "data");
    const fs::path content = dir / "content";
    ContentFolder::CopyShipped(content);
    std::string music = OggFiles::ReadBytes(fs::path(TW_SOURCE_DIR) / "assets/Configs/music.csv");
    music.replace(music.find("Sunrise Steps"), 13, "Sunrise Stairs");
    ContentFolder::PublishTable(content, "music", music, "nginx-1");

    // A port with no listener, written into the configuration for nginx to take.
    const int port = RawHttpServer::ClosedPort();
    std::string config = OggFiles::ReadBytes(fs::path(TW_SOURCE_DIR) / "tools/content-server/static-host.nginx.conf");
    config = Filled(Filled(Filled(config, "@RUN@", (dir / "run").string()), "@PORT@", std::to_string(port)), "@ROOT@",
                    content.string());
    OggFiles::WriteBytes(dir / "run" / "nginx.conf", config);
    ChildProcess nginx({kNginx.string(), "-p", (dir / "run").string(), "-c", (dir / "run" / "nginx.conf").string()},
                       dir / "run" / "stderr.log");
    httplib::Client probe("127.0.0.1", port);
    probe.set_connection_timeout(0, 200000);
    bool up = false;
    // Up to 100 tries with 50 ms between them, about 5 seconds when connections are refused at
    // once. Starting the process does not mean that it is listening yet.
    for (int i = 0; i < 100 && !up; ++i) {
        const auto answer = probe.Get("/remote-config.json");
        up = answer && answer->status == 200;
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(up) << OggFiles::ReadBytes(dir / "run" / "error.log")
                    << OggFiles::ReadBytes(dir / "run" / "stderr.log");

    const int status = ChildProcess::Run(
        {TW_GAME_BINARY, "--headless", "--no-render", "--data-dir", (dir / "data").string(), "--mode", "music",
         "--song", "9", "--content-url", "http://127.0.0.1:" + std::to_string(port), "--seconds", "8"},
        dir / "game.log", 120000);
    EXPECT_EQ(status, 0) << OggFiles::ReadBytes(dir / "game.log");
    EXPECT_EQ(OggFiles::ReadBytes(dir / "data" / "songs" / "tidal_pulse.ogg"),
              OggFiles::ReadBytes(content / "storage" / "music" / "tidal_pulse.ogg"));
    // The same run that played the song also brought in the new table.
    EXPECT_EQ(OggFiles::ReadBytes(dir / "data" / "configs" / "music.csv"), music);
    const std::string access = OggFiles::ReadBytes(dir / "run" / "access.log");
    EXPECT_NE(access.find("GET /storage/config/music.csv"), std::string::npos) << access;
    nginx.Signal(SIGTERM);
    // Waiting for the end matters, because nginx keeps its logs and other run files in the folder
    // removed next.
    EXPECT_TRUE(nginx.Wait(5000).has_value());
    fs::remove_all(dir);
}

}  // namespace
