/*
 * Runs the real game binary as a child process, mostly next to a local content server, and judges
 * it from outside: by its exit code, its log, the files in its data folder and its JSON report.
 * Each test has its own scratch folder, and the data folder in it lasts from one run of the game
 * to the next, which is how an offline run finds what an earlier run fetched. Altered tables are
 * published into a copy of the shipped content before the server starts.
 */
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/ContentFolder.h"
#include "support/ContentServerProcess.h"
#include "support/OggFiles.h"

namespace fs = std::filesystem;

// The game against the content server, as a player starts it.
namespace {
class GameWithContent : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ContentFolder::Scratch("tw-game-content");
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The binary and the flags shared by all runs go in front, so the binary stays the first
    // argument and a test adds only what it is about.
    std::vector<std::string> GameArgs(std::vector<std::string> args) const {
        args.insert(args.begin(), {TW_GAME_BINARY, "--headless", "--no-render", "--data-dir", (dir / "data").string()});
        return args;
    }
    // Waits for the game to end and gives its exit code. The tests expect 0 for a good run, 1 for
    // a song that cannot be had offline and 2 for a song number outside the table.
    int Game(std::vector<std::string> args) {
        return ChildProcess::Run(GameArgs(std::move(args)), dir / "game.log", 120000);
    }
    std::string GameLog() const { return OggFiles::ReadBytes(dir / "game.log"); }
    fs::path dir;
};

TEST_F(GameWithContent, ASongNotOnTheDeviceIsDownloadedPlayedAndFoundAgainOffline) {
    ContentServerProcess server(ContentServerProcess::ShippedFolder(), dir);
    ASSERT_TRUE(server.Running());
    ASSERT_EQ(Game({"--mode", "music", "--song", "7", "--content-url", server.Url(), "--seconds", "8"}), 0)
        << GameLog();
    const fs::path song = dir / "data" / "songs" / "midnight_spiral.ogg";
    ASSERT_TRUE(fs::is_regular_file(song));
    EXPECT_EQ(OggFiles::ReadBytes(song),
              OggFiles::ReadBytes(ContentServerProcess::ShippedFolder() / "storage/music/midnight_spiral.ogg"));
    // The server is gone before the offline run, so that run can only play the file in the data
    // folder.
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_NE(server.Log().find("GET /storage/music/midnight_spiral.ogg 200"), std::string::npos) << server.Log();
    EXPECT_EQ(Game({"--mode", "music", "--song", "7", "--offline", "--seconds", "2"}), 0) << GameLog();
}

TEST_F(GameWithContent, ASongThatNeedsADownloadOfflineExitsWithOneLine) {
    EXPECT_EQ(Game({"--mode", "music", "--song", "8", "--offline", "--frames", "2"}), 1);
    EXPECT_NE(GameLog().find("tumblewick: song 8 (\"Glass Garden\") needs a download"), std::string::npos) << GameLog();
    // The refused start must not leave a file behind, not even an empty one that a later run could
    // take for the song.
    EXPECT_FALSE(fs::exists(dir / "data" / "songs" / "glass_garden.ogg"));
}

TEST_F(GameWithContent, TheContentAddressIsTheFlagsThenTheSettingsAndWithoutOneTheShippedFolder) {
    // An empty flag means the flag is not passed, while an empty setting is written to the file as
    // such and must count as not set. No server is started, as only the address named in the
    // report is compared.
    const struct {
        std::string flag, setting, chosen;
    } cases[] = {
        {"http://127.0.0.1:7", "http://127.0.0.1:8", "http://127.0.0.1:7"},
        {"", "http://127.0.0.1:8", "http://127.0.0.1:8"},
        {"", "", ContentServerProcess::ShippedFolder().string()},
    };
    for (const auto& c : cases) {
        OggFiles::WriteBytes(dir / "data" / "settings.json", nlohmann::json{{"content_url", c.setting}}.dump());
        std::vector<std::string> args = {"--frames", "1", "--report", (dir / "report.json").string()};
        if (!c.flag.empty()) args.insert(args.end(), {"--content-url", c.flag});
        ASSERT_EQ(Game(args), 0) << GameLog();
        EXPECT_EQ(nlohmann::json::parse(OggFiles::ReadBytes(dir / "report.json"))["content"], c.chosen) << c.flag;
    }
}

TEST_F(GameWithContent, ASongBeyondTheTableExits2NamingTheFlag) {
    EXPECT_EQ(Game({"--mode", "music", "--song", "999", "--frames", "2"}), 2);
    EXPECT_NE(GameLog().find("--song 999"), std::string::npos) << GameLog();
    // 33 is the first number past the table and exits with 2. 32 is in it, so it gets as far as
    // the missing download and exits with 1.
    EXPECT_EQ(Game({"--mode", "music", "--song", "33", "--frames", "2"}), 2);
    EXPECT_EQ(Game({"--mode", "music", "--song", "32", "--offline", "--frames", "2"}), 1);  // the last one is known
}

TEST_F(GameWithContent, ANewTableVersionReachesTheDataFolder) {
    const fs::path content = dir / "content";
    ContentFolder::CopyShipped(content);
    std::string music = OggFiles::ReadBytes(fs::path(TW_SOURCE_DIR) / "assets/Configs/music.csv");
    // 13 is the length of "Sunrise Steps". If the table no longer had that name, find would give
    // npos and replace would throw, so the test cannot go on with an unchanged table.
    music.replace(music.find("Sunrise Steps"), 13, "Sunrise Stairs");
    ContentFolder::PublishTable(content, "music", music, "t1");
    ContentServerProcess server(content, dir);
    ASSERT_TRUE(server.Running());
    // A simulated run outpaces the network: it plays on until the table is there.
    ChildProcess game(GameArgs({"--content-url", server.Url(), "--seconds", "100000"}), dir / "game.log");
    const fs::path table = dir / "data" / "configs" / "music.csv";
    EXPECT_TRUE(ContentFolder::WaitForFile(table, 20000)) << GameLog();
    // The run is far too long to wait for, so it is killed as soon as the file is seen. The
    // comparison below therefore also needs the table to be whole by the time it appears.
    game.Signal(SIGKILL);
    EXPECT_EQ(OggFiles::ReadBytes(table), music);
    EXPECT_EQ(server.Stop(), 0);
}

// Hostile tables published for every table (values far out of range) are refused as
// they arrive; the game plays on, and starts and plays again from the same data folder.
TEST_F(GameWithContent, HostileTablesAreRefusedAndTheGameStillStartsAndPlays) {
    const fs::path content = dir / "content";
    ContentFolder::CopyShipped(content);
    // Gives the source table with one piece of text swapped. The first match is the one replaced,
    // so from carries enough of its row to hit the right cell, and a text that is not found makes
    // replace throw.
    const auto hostile = [](const std::string& table, const std::string& from, const std::string& to) {
        std::string text = OggFiles::ReadBytes(fs::path(TW_SOURCE_DIR) / "assets/Configs" / (table + ".csv"));
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each row spoils one value: the largest 32-bit integer, a number close to the largest float,
    // a negative price, a zero, or a colour with a G, which is no hex digit.
    const struct {
        const char* table;
        const char* from;
        const char* to;
    } tables[] = {{"arcade", "1,27,1,2,", "1,27,1,2147483647,"},
                  {"music", "Sunrise Steps,0,", "Sunrise Steps,2147483647,"},
                  {"general", "jump_speed,11", "jump_speed,3e38"},
                  {"ball", "ball_1_price,0", "ball_1_price,-5"},
                  {"floor", "1,VeryEasy,111111110000111111,,,", "1,VeryEasy,111111110000111111,,,100000"},
                  {"endless", "1,10,", "1,0,"},
                  {"color", "8ED1FC,", "8ED1FG,"}};
    for (const auto& t : tables) ContentFolder::PublishTable(content, t.table, hostile(t.table, t.from, t.to), "h1");
    ContentServerProcess server(content, dir);
    ASSERT_TRUE(server.Running());
    // True only once the log names each of the tables, so a single one slipping through keeps it
    // false.
    const auto refused = [&tables](const std::string& log) {
        for (const auto& t : tables)
            if (log.find(std::string("the new table \"") + t.table + "\" is refused") == std::string::npos)
                return false;
        return true;
    };
    {
        ChildProcess game(
            GameArgs({"--content-url", server.Url(), "--log-level", "info", "--autoplay", "--seconds", "100000"}),
            dir / "game.log");
        // Looks at the log every 50 ms, at most 1200 times. The game is killed either way, and the
        // check after the block then fails with the log if a refusal is missing.
        for (int waited = 0; waited < 60000 && !refused(GameLog()); waited += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        game.Signal(SIGKILL);
    }
    EXPECT_TRUE(refused(GameLog())) << GameLog();
    // A refused table must not reach the data folder, where the next start would find it.
    for (const auto& t : tables)
        EXPECT_FALSE(fs::exists(dir / "data" / "configs" / (std::string(t.table) + ".csv"))) << t.table;
    EXPECT_EQ(server.Stop(), 0);
    const fs::path report = dir / "report.json";
    // Uses the same data folder with the server stopped. Exiting with 0 is not enough: the
    // autoplayer must also win a level, which shows that the tables in use are playable.
    ASSERT_EQ(Game({"--offline", "--autoplay", "--seconds", "120", "--report", report.string()}), 0) << GameLog();
    const auto played = nlohmann::json::parse(OggFiles::ReadBytes(report));
    EXPECT_GE(played["won"].get<int>(), 1) << played.dump();
}

}  // namespace
