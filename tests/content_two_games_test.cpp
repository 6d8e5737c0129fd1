// Two games, two processes with their own data folders, against one content server on
// either store (its SQLite file, or a real redis-server): both bots' levels reach one
// board, and each game's Ranks dialog then reads the same first entries with the player
// in its own place.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/ContentFolder.h"
#include "support/ContentServerProcess.h"
#include "support/OggFiles.h"
#include "support/RedisProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr int kGames = 2;
constexpr int kRunMs = 180000;

// Runs every game's command at once, each a process of its own, and waits for all.
void RunTogether(const std::vector<std::vector<std::string>>& commands, const fs::path& dir, const char* step) {
    std::vector<std::unique_ptr<ChildProcess>> games;
    for (std::size_t i = 0; i < commands.size(); ++i)
        games.push_back(
            std::make_unique<ChildProcess>(commands[i], dir / (std::string(step) + "-" + std::to_string(i) + ".log")));
    for (std::size_t i = 0; i < games.size(); ++i)
        EXPECT_EQ(games[i]->Wait(kRunMs), 0)
            << step << " " << i << ": "
            << OggFiles::ReadBytes(dir / (std::string(step) + "-" + std::to_string(i) + ".log"));
}

json Report(const fs::path& file) { return json::parse(OggFiles::ReadBytes(file), nullptr, false); }

enum class Store { Sqlite, Redis };
class TwoGames : public ::testing::TestWithParam<Store> {};
}  // namespace

TEST_P(TwoGames, BothBotsReachOneBoardAndEachGameReadsTheSameTopEntries) {
    const fs::path dir = ContentFolder::Scratch("tw-two-games");
    // The bots' game clocks run ahead of the wall clock: the server takes levels as fast.
    std::vector<std::string> flags = {"--min-level-seconds", "0"};
    std::unique_ptr<RedisProcess> redis;
    if (GetParam() == Store::Redis) {
        if (!fs::exists(RedisProcess::kBinary)) {
            if (std::getenv("CI")) FAIL() << "redis-server is not installed (scripts/bootstrap installs it)";
            GTEST_SKIP() << "redis-server is not installed";
        }
        redis = std::make_unique<RedisProcess>(dir);
        ASSERT_TRUE(redis->Connection()) << "redis-server did not start";
        flags.insert(flags.end(), {"--redis", redis->Address()});
    }
    ContentServerProcess server(ContentServerProcess::ShippedFolder(), dir, flags);
    ASSERT_TRUE(server.Running()) << server.Log();
    const auto game = [&](int i, std::vector<std::string> args) {
        const fs::path data = dir / ("game" + std::to_string(i));
        fs::create_directories(data);
        args.insert(args.begin(), {TW_GAME_BINARY, "--headless", "--data-dir", data.string(), "--content-url",
                                   server.Url(), "--seed", std::to_string(i + 1)});
        return args;
    };
    std::vector<std::vector<std::string>> plays, ranks;
    for (int i = 0; i < kGames; ++i) {
        plays.push_back(game(i, {"--no-render", "--autoplay", "--seconds", "60", "--report",
                                 (dir / ("play" + std::to_string(i) + ".json")).string()}));
        ranks.push_back(game(i, {"--show-dialog", "ranks", "--seconds", "5", "--report",
                                 (dir / ("ranks" + std::to_string(i) + ".json")).string()}));
    }
    RunTogether(plays, dir, "play");
    RunTogether(ranks, dir, "ranks");

    std::vector<json> boards;
    std::set<std::string> players;
    for (int i = 0; i < kGames; ++i) {
        const json play = Report(dir / ("play" + std::to_string(i) + ".json"));
        const json board = Report(dir / ("ranks" + std::to_string(i) + ".json"))["ranks_board"];
        ASSERT_TRUE(board.is_object()) << "game " << i << " read no board: " << server.Log();
        EXPECT_EQ(board["board"], "HighestLevel");
        ASSERT_GE(play["won"].get<int>(), 1) << "game " << i << " won no level";
        // The game's own place, as the same player that played (its device key kept).
        EXPECT_GE(board["player_rank"].get<int>(), 1) << "game " << i << ": " << board.dump();
        players.insert(board["player_id"].get<std::string>());
        boards.push_back(board["top"]);
    }
    EXPECT_EQ(players.size(), static_cast<std::size_t>(kGames)) << "each game is its own player";
    ASSERT_EQ(boards[0].size(), static_cast<std::size_t>(kGames)) << boards[0].dump();
    EXPECT_EQ(boards[0], boards[1]) << "both read the same first entries";
    std::set<std::string> listed;
    for (const json& entry : boards[0]) listed.insert(entry["user_id"].get<std::string>());
    EXPECT_EQ(listed, players) << "both players are on the board";
    EXPECT_EQ(server.Stop(), 0);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Stores, TwoGames, ::testing::Values(Store::Sqlite, Store::Redis),
                         [](const ::testing::TestParamInfo<Store>& info) {
                             return info.param == Store::Sqlite ? std::string("Sqlite") : std::string("Redis");
                         });
