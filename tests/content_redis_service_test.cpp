/*
 * Starts one Redis and two content server processes that share it and a signing key, then sends
 * requests to one process and checks the effect through the other. Scores, achievements and
 * analytics must therefore live in Redis and not in the memory of a process. SetUp starts Redis
 * first, since the services are given its address, and TearDown goes the other way round. Clients
 * and services share an index: 0 is "a", 1 is "b".
 */
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameService.h"
#include "RedisConnection.h"
#include "RedisScoreStore.h"
#include "TokenSigner.h"
#include "support/ContentFolder.h"
#include "support/ContentServerProcess.h"
#include "support/RedisProcess.h"

namespace fs = std::filesystem;

// The game service on Redis, as it scales past one machine: two service processes on one
// Redis keep one board and one analytics stream.
namespace {
class RedisServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(RedisProcess::kBinary)) {
            if (std::getenv("CI")) FAIL() << "redis-server is not installed (scripts/bootstrap installs it)";
            GTEST_SKIP() << "redis-server is not installed";
        }
        dir = ContentFolder::Scratch("tw-redis-service");
        redis = std::make_unique<RedisProcess>(dir);
        ASSERT_TRUE(redis->Connection()) << "redis-server did not start";
        std::ofstream(dir / "key") << kKey << "\n";
        for (const char* name : {"a", "b"}) {
            fs::create_directories(dir / name);
            services.push_back(std::make_unique<ContentServerProcess>(
                ContentServerProcess::ShippedFolder(), dir / name,
                std::vector<std::string>{"--signing-key-file", (dir / "key").string(), "--redis", redis->Address(),
                                         "--analytics-stream", "100"}));
            ASSERT_TRUE(services.back()->Running()) << services.back()->Log();
            clients.push_back(std::make_unique<httplib::Client>("127.0.0.1", services.back()->Port()));
        }
    }
    // Clients are dropped first so that they hold no connection while the services stop, and Redis
    // outlives the services that use it. GoogleTest calls this after a skipped SetUp too, when
    // both vectors are empty.
    void TearDown() override {
        clients.clear();
        for (auto& service : services) EXPECT_EQ(service->Stop(), 0);
        services.clear();
        redis.reset();
        fs::remove_all(dir);
    }
    // Signs the token in the test itself with the services' key, so a player needs no sign-in
    // request and both processes accept it.
    static httplib::Headers Bearer(const std::string& user) {
        return {{"Authorization", "Bearer " + TokenSigner(kKey).Sign(user, GameService::Now())}};
    }
    // Returns the HTTP status, or 0 when no answer came, which matches none of the expected codes.
    int Submit(int service, const std::string& user, const std::string& id, int level) {
        const nlohmann::json body = {{"submission_id", id}, {"value", level}};
        const auto answer =
            clients[service]->Post("/leaderboard/HighestLevel", Bearer(user), body.dump(), "application/json");
        return answer ? answer->status : 0;
    }

    static constexpr char kKey[] = "the shared key of both service processes";
    fs::path dir;
    std::unique_ptr<RedisProcess> redis;
    std::vector<std::unique_ptr<ContentServerProcess>> services;
    std::vector<std::unique_ptr<httplib::Client>> clients;
};

TEST_F(RedisServiceTest, TwoServiceProcessesKeepOneBoardAndOneRecordOfEachPlayer) {
    EXPECT_EQ(Submit(0, "p1", "s1", 1), 200);
    // The same submission id as p1's is no clash: an id counts per player.
    EXPECT_EQ(Submit(1, "p2", "s1", 1), 200);
    EXPECT_EQ(Submit(1, "p1", "s2", 2), 422);  // p1's first level was just taken by the other process
    // The first submission again, this time to the other process. It is answered but not stored
    // twice, so a client may repeat a request whose answer it lost.
    const auto again = clients[1]->Post("/leaderboard/HighestLevel", Bearer("p1"),
                                        R"({"submission_id": "s1", "value": 1})", "application/json");
    ASSERT_TRUE(again);
    EXPECT_EQ(nlohmann::json::parse(again->body)["stored"], false);
    std::vector<std::string> boards;
    for (auto& client : clients) {
        const auto board = client->Get("/leaderboard/HighestLevel");
        ASSERT_TRUE(board);
        boards.push_back(board->body);
    }
    EXPECT_EQ(boards[0], boards[1]);
    const nlohmann::json top = nlohmann::json::parse(boards[0])["top"];
    ASSERT_EQ(top.size(), 2u);
    // Both at level 1, reached within the same second: they share the first rank.
    EXPECT_EQ(std::set<std::string>({top[0]["user_id"], top[1]["user_id"]}), std::set<std::string>({"p1", "p2"}));
    EXPECT_EQ(top[0]["rank"], 1);
    EXPECT_EQ(top[1]["rank"], 1);
    // Counts the 422 above; the repeated s1 is no refusal.
    EXPECT_EQ(RedisScoreStore(*redis->Connection()).RefusedCount(), 1);

    ASSERT_TRUE(clients[0]->Post("/achievements", Bearer("p1"), R"({"name": "Unlock10balls"})", "application/json"));
    const auto mine = clients[1]->Get("/achievements", Bearer("p1"));
    ASSERT_TRUE(mine);
    EXPECT_EQ(nlohmann::json::parse(mine->body)["achievements"], nlohmann::json::array({"Unlock10balls"}));
}

TEST_F(RedisServiceTest, AnalyticsFromBothGoToOneStreamWithTheOldestTrimmed) {
    // Posts 300 events, e0 to e299, even batches to the first process and odd ones to the second.
    // Each waits for its answer, so e299 is the last to arrive.
    for (int batch = 0; batch < 30; ++batch) {
        nlohmann::json events = nlohmann::json::array();
        for (int i = 0; i < 10; ++i) events.push_back({{"name", "e" + std::to_string(batch * 10 + i)}});
        const auto answer =
            clients[batch % 2]->Post("/analytics", nlohmann::json{{"events", events}}.dump(), "application/json");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200);
    }
    const long long length = redis->Connection()->Command({"XLEN", "tw:analytics"}).integer;
    // Trimming may leave more than the 100 asked for, so 100 to 299 pass; 300 would mean that
    // nothing was trimmed.
    EXPECT_GE(length, 100);
    EXPECT_LT(length, 300);
    const RedisConnection::Reply newest =
        redis->Connection()->Command({"XREVRANGE", "tw:analytics", "+", "-", "COUNT", "1"});
    ASSERT_EQ(newest.items.size(), 1u);
    // A stream entry is a pair of id and field list, and the list alternates names and values. So
    // items[1] of the entry is the list, and items[1] of that is the first value.
    EXPECT_EQ(newest.items[0].items[1].items[1].text, R"({"name":"e299"})");
    const RedisConnection::Reply oldest =
        redis->Connection()->Command({"XRANGE", "tw:analytics", "-", "+", "COUNT", "1"});
    ASSERT_EQ(oldest.items.size(), 1u);
    EXPECT_NE(oldest.items[0].items[1].items[1].text, R"({"name":"e0"})");
}

}  // namespace
