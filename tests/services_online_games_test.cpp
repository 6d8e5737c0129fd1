#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Device.h"
#include "platform/services/GameServiceOutbox.h"
#include "platform/services/HttpCloud.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/OnlineGameServices.h"
#include "platform/services/ScriptedCloud.h"
#include "platform/services/ServiceBackends.h"
#include "platform/ui/Text.h"
#include "support/ContentFolder.h"
#include "support/ContentServerProcess.h"
#include "support/GameUiFixture.h"
#include "support/RedisProcess.h"

using namespace tw;
using nlohmann::json;
namespace fs = std::filesystem;

// The online game services: every write is kept in the data folder until the content
// server's game service takes it, sent again with the same submission id, never twice.
namespace {
class OnlineGames : public GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        dir = ContentFolder::Scratch("tw-online-games");
    }
    void TearDown() override {
        Device::SetOffline(false);
        Device::SetContentUrl("");
        fs::remove_all(dir);
        GameUiFixture::TearDown();
    }
    fs::path dir;
};

TEST_F(OnlineGames, WritesWaitInTheDataFolderUntilTheServiceTakesThemOnce) {
    ScriptedCloud cloud;
    cloud.serviceStatus = 0;  // no answer
    auto games = std::make_unique<OnlineGameServices>(cloud, dir / GameServiceOutbox::kFileName);
    games->ReportScore("HighestLevel", 3, {});
    games->UnlockAchievement("Get25stars", {});
    games->ReportScore("Song/2", 120, {});
    ASSERT_TRUE(StepUntil([&] { return !games->Sending(); }));
    ASSERT_EQ(cloud.serviceCalls.size(), 1u);  // in order: the next waits for the first
    EXPECT_EQ(games->Waiting(), 3u);
    // The game closes and starts again: the writes are still there, and go once the
    // service answers.
    games.reset();
    cloud.serviceStatus = 200;
    games = std::make_unique<OnlineGameServices>(cloud, dir / GameServiceOutbox::kFileName);
    EXPECT_EQ(games->Waiting(), 3u);
    games->Authenticate({});
    ASSERT_TRUE(StepUntil([&] { return games->Waiting() == 0; }));
    ASSERT_EQ(cloud.serviceCalls.size(), 4u);
    EXPECT_EQ(cloud.serviceCalls[0], cloud.serviceCalls[1]) << "sent again with the same submission id";
    std::vector<std::string> paths;
    for (const auto& [path, body] : cloud.serviceCalls) paths.push_back(path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/leaderboard/HighestLevel", "/leaderboard/HighestLevel",
                                               "/achievements", "/leaderboard/Song/2"}));
    EXPECT_EQ(json::parse(cloud.serviceCalls[3].second)["value"], 120);
    StepSeconds(static_cast<float>(OnlineGameServices::kRetrySeconds) + 1.0f);
    EXPECT_EQ(cloud.serviceCalls.size(), 4u) << "nothing sent twice once taken";
}

TEST_F(OnlineGames, AFailureIsTriedAgainLaterAndARefusalIsDropped) {
    ScriptedCloud cloud;
    OnlineGameServices games(cloud, dir / GameServiceOutbox::kFileName);
    for (const auto& [status, kept] : {std::pair{503L, 1u}, std::pair{401L, 1u}, std::pair{422L, 0u}}) {
        SCOPED_TRACE(status);
        cloud.serviceStatus = status;
        const std::size_t before = cloud.serviceCalls.size();
        if (games.Waiting() == 0) games.ReportScore("HighestLevel", 1, {});
        StepSeconds(static_cast<float>(OnlineGameServices::kRetrySeconds) + 1.0f);
        ASSERT_TRUE(StepUntil([&] { return cloud.serviceCalls.size() > before && !games.Sending(); }));
        EXPECT_EQ(games.Waiting(), kept);
    }
}

// Offline nothing is asked of the service (no sign-in, no write): the writes wait in the
// outbox and go once it can be reached, and the sign-in is made then. What the player made
// offline is kept on this machine at once, and shown once signed in.
TEST_F(OnlineGames, OfflineWritesOnlyWaitAndGoOnceOnline) {
    ScriptedCloud cloud;
    OnlineGameServices games(cloud, dir / GameServiceOutbox::kFileName);
    games.DefineLeaderboard("HighestLevel", "Highest Level");
    Device::SetOffline(true);
    std::optional<bool> signedIn;
    games.Authenticate([&](bool ok) { signedIn = ok; });
    games.ReportScore("HighestLevel", 7, {});
    games.UnlockAchievement("Get25stars", {});
    StepSeconds(static_cast<float>(OnlineGameServices::kRetrySeconds) * 2.0f + 1.0f);
    EXPECT_EQ(signedIn, false);
    EXPECT_EQ(cloud.signIns, 0);
    EXPECT_TRUE(cloud.serviceCalls.empty());
    EXPECT_EQ(games.Waiting(), 2u);
    EXPECT_EQ(LocalGameServices::BestScore("HighestLevel"), 7);
    EXPECT_TRUE(LocalGameServices::IsUnlocked("Get25stars"));
    Device::SetOffline(false);
    ASSERT_TRUE(StepUntil([&] { return games.Waiting() == 0; }));
    EXPECT_EQ(cloud.serviceCalls.size(), 2u);
    EXPECT_EQ(cloud.signIns, 1);
    games.ShowLeaderboardsUI();
    Step();
    const Text* best = FindText("Leaderboards", "Panel/Leaderboard/Best");
    ASSERT_NE(best, nullptr) << "the boards are shown once signed in";
    EXPECT_EQ(best->text(), "1.  You  7");
}

// The sign-in's device key is kept in the data folder, readable by its owner only, and the
// next start signs in as the same player with it; without it the game is a new player.
TEST_F(OnlineGames, TheDeviceKeyKeepsThePlayerFromOneStartToTheNext) {
    fs::create_directories(dir / "service");
    ContentServerProcess server(ContentServerProcess::ShippedFolder(), dir / "service");
    ASSERT_TRUE(server.Running()) << server.Log();
    Device::SetContentUrl(server.Url());
    const auto signIn = [&] {
        HttpCloud cloud;  // a fresh start: nothing in memory
        std::string user;
        cloud.SignInAnonymously([&](const CloudServices::SignIn& answer) { user = answer.ok ? answer.userId : "-"; });
        EXPECT_TRUE(StepUntil([&] { return !user.empty(); }));
        return user;
    };
    const fs::path key = Device::PersistentDataPath() / HttpCloud::kDeviceKeyFileName;
    const std::string first = signIn();
    ASSERT_TRUE(fs::is_regular_file(key));
    EXPECT_EQ(fs::status(key).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    EXPECT_EQ(signIn(), first) << "the same player after a restart";
    fs::remove(key);
    EXPECT_NE(signIn(), first) << "no key: a new player";
    Device::SetContentUrl("");
    EXPECT_EQ(server.Stop(), 0);
}

// A board is read without waiting: its first entries, then the player's place among the
// neighbours (the player known from the sign-in); nothing when the service does not answer or
// answers with something else, and no place for a player not on the board.
TEST_F(OnlineGames, ABoardIsReadWithThePlayersPlaceOrNothingWhenTheServiceDoesNotAnswer) {
    ScriptedCloud cloud;
    cloud.signIn.userId = "me";
    const std::string top =
        R"({"top": [{"user_id": "ann", "value": 9, "rank": 1}, {"user_id": "me", "value": 7, "rank": 2}]})";
    const std::string mine =
        R"({"rank": 2, "value": 7, "around": [{"user_id": "ann", "value": 9, "rank": 1}, {"user_id": "me", "value": 7, "rank": 2}]})";
    OnlineGameServices games(cloud, dir / GameServiceOutbox::kFileName);
    games.Authenticate({});
    const auto read = [&](const std::string& board) {
        std::optional<std::optional<LeaderboardPage>> got;
        games.ReadLeaderboard(board, [&](std::optional<LeaderboardPage> page) { got = std::move(page); });
        EXPECT_TRUE(StepUntil([&] { return got.has_value(); }));
        return got.value_or(std::nullopt);
    };
    const struct {
        const char* name;
        std::pair<long, std::string> top, mine;
        bool answered;
        std::int64_t rank;
    } cases[] = {
        {"both answer", {200, top}, {200, mine}, true, 2},
        {"not on the board", {200, top}, {404, ""}, true, 0},
        {"no answer", {0, ""}, {200, mine}, false, 0},
        {"refused", {503, ""}, {200, mine}, false, 0},
        {"not a board", {200, R"({"top": [{"user_id": 5}]})"}, {200, mine}, false, 0},
        {"a rank below 1", {200, R"({"top": [{"user_id": "a", "value": 1, "rank": 0}]})"}, {200, mine}, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cloud.serviceAnswers = {{"/leaderboard/Song/3", c.top}, {"/leaderboard/Song/3/me", c.mine}};
        const std::optional<LeaderboardPage> page = read("Song/3");
        ASSERT_EQ(page.has_value(), c.answered);
        if (!page) continue;
        EXPECT_EQ(page->top.size(), 2u);
        EXPECT_EQ(page->top[0], (LeaderboardPage::Entry{"ann", 9, 1}));
        EXPECT_EQ(page->playerId, "me");
        EXPECT_EQ(page->PlayerRank(), c.rank);
    }
    EXPECT_EQ(cloud.serviceCalls.back().second, "") << "a read is a GET";
}

TEST_F(OnlineGames, OnlyAContentAddressBringsTheOnlineBackEnd) {
    const struct {
        const char* url;
        bool withFolder;
        bool online;
    } cases[] = {{"", false, false}, {"", true, false}, {"http://127.0.0.1:9", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url) + (c.withFolder ? " with a content folder" : ""));
        ServiceBackends::Reset();
        Device::SetContentUrl(c.url);
        Device::SetContentFolder(c.withFolder ? ContentServerProcess::ShippedFolder() : fs::path());
        EXPECT_EQ(dynamic_cast<OnlineGameServices*>(&ServiceBackends::Games()) != nullptr, c.online);
    }
    ServiceBackends::Reset();
    Device::SetContentFolder({});
}

// Two games on one service on Redis: each signs in as its own player, and both read the
// same board.
TEST_F(OnlineGames, TwoGamesOnOneServiceOnRedisSeeTheSameBoard) {
    if (!fs::exists(RedisProcess::kBinary)) {
        if (std::getenv("CI")) FAIL() << "redis-server is not installed (scripts/bootstrap installs it)";
        GTEST_SKIP() << "redis-server is not installed";
    }
    RedisProcess redis(dir);
    ASSERT_TRUE(redis.Connection());
    fs::create_directories(dir / "service");
    ContentServerProcess server(ContentServerProcess::ShippedFolder(), dir / "service", {"--redis", redis.Address()});
    ASSERT_TRUE(server.Running()) << server.Log();
    Device::SetContentUrl(server.Url());
    HttpCloud clouds[2];
    clouds[0].KeepDeviceKeyIn(dir / "first.key");
    clouds[1].KeepDeviceKeyIn(dir / "second.key");
    OnlineGameServices first(clouds[0], dir / "first.json");
    OnlineGameServices second(clouds[1], dir / "second.json");
    first.ReportScore("HighestLevel", 1, {});
    second.ReportScore("HighestLevel", 1, {});
    first.ReportScore("Song/1", 90, {});
    second.ReportScore("Song/1", 120, {});
    ASSERT_TRUE(StepUntil([&] { return first.Waiting() == 0 && second.Waiting() == 0; }, 20.0)) << server.Log();
    for (const std::string board : {"HighestLevel", "Song/1"}) {
        SCOPED_TRACE(board);
        std::vector<json> seen;
        for (HttpCloud& cloud : clouds)
            cloud.CallGameService("/leaderboard/" + board, "", [&](CloudServices::ServiceReply reply) {
                seen.push_back(reply.status == 200 ? json::parse(reply.body)["top"] : json());
            });
        ASSERT_TRUE(StepUntil([&] { return seen.size() == 2; }));
        EXPECT_EQ(seen[0], seen[1]);
        ASSERT_EQ(seen[0].size(), 2u);
        std::set<std::string> players = {seen[0][0]["user_id"], seen[0][1]["user_id"]};
        EXPECT_EQ(players.size(), 2u) << "each game is its own player";
    }
    Device::SetContentUrl("");
    EXPECT_EQ(server.Stop(), 0);
}
}  // namespace
