/*
 * Checks the score and achievement rules twice over: through HTTP against a running content
 * server, and directly on the stores with the time passed in, so no test has to wait for a level's
 * length. The HTTP tests sign their own tokens with the fixture's key and judge the status and the
 * JSON that come back. The store tests run the same cases on SQLite and on Redis, which must
 * answer alike. Within a test the submissions build on one another, since each is judged against
 * what the earlier ones stored, so their order matters.
 */
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameService.h"
#include "RedisScoreStore.h"
#include "SongScoreLimits.h"
#include "SqliteScoreStore.h"
#include "TokenSigner.h"
#include "support/ContentFolder.h"
#include "support/ContentServerFixture.h"
#include "support/RedisProcess.h"

namespace fs = std::filesystem;

// The game service: a board of highest Arcade levels and the achievements, written only by
// signed-in players and only with plausible progress.
namespace {
class GameServiceTest : public ContentServerFixture {
protected:
    // The token tests rest on this 3600: a token aged 3601 is expired, and the sign-in must report
    // the same figure.
    std::vector<std::string> MoreFlags() const override { return {"--token-lifetime", "3600"}; }
    static httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }
    // Moves the issue time back by ageSeconds, so a negative age gives a token issued in the
    // future. The key has to be the server's own, or each request would end in 401 like the
    // "another key" case.
    static std::string Token(const std::string& user, long long ageSeconds = 0) {
        return TokenSigner(kKey).Sign(user, GameService::Now() - ageSeconds);
    }
    // The result is null when no answer came, so callers assert it before they read the status.
    httplib::Result Submit(const std::string& token, const std::string& id, long long level) {
        const nlohmann::json body = {{"submission_id", id}, {"value", level}};
        return client->Post("/leaderboard/HighestLevel", Bearer(token), body.dump(), "application/json");
    }
};

TEST_F(GameServiceTest, EveryWriteWithoutAGoodTokenGets401) {
    std::string forged = Token("player");
    // A last character '0' becomes '1' and any other becomes '0', so the forged token differs from
    // the signed one whatever it ended in, and keeps its length.
    forged.back() = forged.back() == '0' ? '1' : '0';
    // An empty token stands for sending no header at all. The expired one is a single second past
    // the lifetime and can only get older while the test runs; the future one is an hour ahead, so
    // it does not become valid meanwhile.
    const struct {
        const char* name;
        std::string token;
    } tokens[] = {{"missing", ""},
                  {"forged", forged},
                  {"another key", TokenSigner("another key").Sign("player", GameService::Now())},
                  {"expired", Token("player", 3601)},
                  {"issued in the future", Token("player", -3600)},
                  {"not a token", "abc"}};
    const std::string level = R"({"submission_id": "s1", "value": 1})";
    const std::string achievement = R"({"name": "Play100levels"})";
    for (const auto& probe : tokens) {
        SCOPED_TRACE(probe.name);
        const httplib::Headers headers = probe.token.empty() ? httplib::Headers{} : Bearer(probe.token);
        // Reads of a player's own data are held to the same rule as the writes. The bodies are
        // well formed, so a 401 comes from the token and not from the content. The lambdas hold
        // headers by reference and must not outlive this round of the loop.
        const std::vector<std::function<httplib::Result()>> calls = {
            [&] { return client->Post("/leaderboard/HighestLevel", headers, level, "application/json"); },
            [&] { return client->Post("/leaderboard/Song/1", headers, level, "application/json"); },
            [&] { return client->Post("/achievements", headers, achievement, "application/json"); },
            [&] { return client->Post("/analytics", headers, R"({"events": []})", "application/json"); },
            [&] { return client->Get("/leaderboard/Song/1/me", headers); },
            [&] { return client->Get("/leaderboard/HighestLevel/me", headers); },
            [&] { return client->Get("/achievements", headers); }};
        for (const auto& call : calls) {
            const auto answer = call();
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->status, 401);
        }
    }
    // The board itself is read without a token. Its being empty shows that none of the refused
    // posts left a row behind.
    const auto board = client->Get("/leaderboard/HighestLevel");
    ASSERT_TRUE(board);
    EXPECT_EQ(nlohmann::json::parse(board->body)["top"].size(), 0u);
    // The sign-in's own token is good, and says how long.
    const auto signIn = client->Post("/auth/anonymous", "{}", "application/json");
    ASSERT_TRUE(signIn);
    const nlohmann::json account = nlohmann::json::parse(signIn->body);
    EXPECT_EQ(account["expires_in"], 3600);
    // The refused requests above carried the id s1 too, and it must still be usable now.
    const auto stored = Submit(account["token"], "s1", 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status, 200);
}

TEST_F(GameServiceTest, ASubmissionSentTwiceIsTakenOnceAndImplausibleOnesAreRefused) {
    const std::string token = Token("player");
    // The rows run in order for one player. s1 stores level 1; s1 again is answered 200 but with
    // stored false, so a client may repeat a submission whose answer it lost. s2 asks for level 3
    // when the best is 1, two levels at once, and s3 asks for level 0: both get 422.
    for (const auto& [id, level, status, stored] : {std::tuple{"s1", 1, 200, true}, std::tuple{"s1", 1, 200, false},
                                                    std::tuple{"s2", 3, 422, false}, std::tuple{"s3", 0, 422, false}}) {
        SCOPED_TRACE(id);
        const auto answer = Submit(token, id, level);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, status);
        if (status == 200) {
            EXPECT_EQ(nlohmann::json::parse(answer->body)["stored"], stored);
        }
    }
    // Malformed bodies get 400, apart from the 422 of well-formed but implausible ones: a missing
    // id, a number sent as text, and 100000 nested arrays that are opened and not closed, which
    // must end in a plain answer and not in a crash of the parser.
    for (const std::string& body : {std::string(R"({"value": 1})"),
                                    std::string(R"({"submission_id": "s", "value": "1"})"), std::string(100000, '[')}) {
        const auto answer = client->Post("/leaderboard/HighestLevel", Bearer(token), body, "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400);
    }
    const auto me = client->Get("/leaderboard/HighestLevel/me", Bearer(token));
    ASSERT_TRUE(me);
    ASSERT_EQ(me->status, 200);
    const nlohmann::json mine = nlohmann::json::parse(me->body);
    EXPECT_EQ(mine["value"], 1);
    EXPECT_EQ(mine["rank"], 1);
    // Read from the database file rather than over HTTP. Only s2 and s3 count: neither the
    // repeated s1 nor the three malformed bodies add to it.
    EXPECT_EQ(SqliteScoreStore(dir / "service.sqlite").RefusedCount(), 2);
}

TEST_F(GameServiceTest, ASongBoardTakesScoresUpToWhatTheSongCanGive) {
    const std::string token = Token("player");
    // Worked out from the shipped tables, so the test follows a change to them. The result is
    // dereferenced unchecked, so song 1 must stay a row with a limit.
    const long long most = *SongScoreLimits(ContentServerProcess::ShippedFolder() / "storage/config").MaxScore(1);
    const auto submit = [&](const std::string& path, const std::string& id, long long score) {
        const nlohmann::json body = {{"submission_id", id}, {"value", score}};
        const auto answer = client->Post(path, Bearer(token), body.dump(), "application/json");
        // 0 stands for no answer; it equals none of the expected statuses, so a lost connection
        // fails the check instead of dereferencing null.
        return answer ? answer->status : 0;
    };
    // The limit itself is still allowed and one point more is not. A song outside the table is 404
    // whatever the score, so a client can tell an unknown song from a refused score.
    EXPECT_EQ(submit("/leaderboard/Song/1", "a", most), 200);
    EXPECT_EQ(submit("/leaderboard/Song/1", "b", most + 1), 422);
    EXPECT_EQ(submit("/leaderboard/Song/999", "c", 1), 404);
    EXPECT_EQ(submit("/leaderboard/Song/0", "d", 1), 404);
    const auto top = client->Get("/leaderboard/Song/1");
    ASSERT_TRUE(top);
    EXPECT_EQ(nlohmann::json::parse(top->body)["top"][0]["value"], most);
    const auto me = client->Get("/leaderboard/Song/1/me", Bearer(token));
    ASSERT_TRUE(me);
    ASSERT_EQ(me->status, 200);
    EXPECT_EQ(nlohmann::json::parse(me->body)["rank"], 1);
    // A score for song 1 must not show up on another song's board.
    const auto other = client->Get("/leaderboard/Song/2");
    ASSERT_TRUE(other);
    EXPECT_EQ(nlohmann::json::parse(other->body)["top"].size(), 0u);
}

TEST(SongScoreLimits, EveryFloorInOneComboAndEveryDiamond) {
    const fs::path dir = ContentFolder::Scratch("tw-song-limits");
    // One table ends its lines with CRLF and the other with LF, and both must be read. Each stream
    // is a temporary that closes at the end of its statement, so the files are complete before
    // limits opens them.
    std::ofstream(dir / "general.csv") << "key,value\r\nmusic_diamond_score_rate,5\r\narcade_diamond_score_rate,10\r\n";
    std::ofstream(dir / "music.csv") << "level,diamond,floors,name\n1,4,0123,Four Floors\n2,x,01,Broken\n";
    const SongScoreLimits limits(dir);
    // Six floors with the first and last: 1 + 2 + ... + 6 = 21; four diamonds of 10 + 1.
    EXPECT_EQ(limits.MaxScore(1), 21 + 4 * 11);
    // Song 2 has a diamond count that is no number and song 3 has no row. Both give no limit at
    // all, which a caller can tell from a limit of 0.
    EXPECT_EQ(limits.MaxScore(2), std::nullopt);
    EXPECT_EQ(limits.MaxScore(3), std::nullopt);
    fs::remove_all(dir);
}

TEST_F(GameServiceTest, AchievementsAreKeptOncePerPlayer) {
    const std::string token = Token("player");
    const std::string body = R"({"name": "Get25stars"})";
    // The repeat is answered 200 as well; only the "new" field tells the first time from the later
    // one.
    for (bool isNew : {true, false}) {
        const auto answer = client->Post("/achievements", Bearer(token), body, "application/json");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200);
        EXPECT_EQ(nlohmann::json::parse(answer->body)["new"], isNew);
    }
    const auto unknown = client->Post("/achievements", Bearer(token), R"({"name": "Everything"})", "application/json");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 400);
    const auto mine = client->Get("/achievements", Bearer(token));
    ASSERT_TRUE(mine);
    EXPECT_EQ(nlohmann::json::parse(mine->body)["achievements"], nlohmann::json::array({"Get25stars"}));
    const auto theirs = client->Get("/achievements", Bearer(Token("someone else")));
    ASSERT_TRUE(theirs);
    EXPECT_EQ(nlohmann::json::parse(theirs->body)["achievements"].size(), 0u);
}

// The store itself, with the clock given: a level rises by one at most, and no faster than
// a level can be played.
enum class Store { Sqlite, Redis };

// Each test here runs once per store kind, on an empty store in its own scratch folder.
class ScoreStoreRules : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override {
        dir = ContentFolder::Scratch("tw-score-store");
        if (GetParam() == Store::Sqlite) {
            made = std::make_unique<SqliteScoreStore>(dir / "service.sqlite");
            return;
        }
        if (!fs::exists(RedisProcess::kBinary)) {
            // On CI a missing redis-server fails the test, so the Redis half cannot drop out
            // unnoticed; elsewhere it is only skipped. In both cases the test body does not run
            // and made stays null, which TearDown copes with.
            if (std::getenv("CI")) FAIL() << "redis-server is not installed (scripts/bootstrap installs it)";
            GTEST_SKIP() << "redis-server is not installed";
        }
        redis = std::make_unique<RedisProcess>(dir);
        ASSERT_TRUE(redis->Connection()) << "redis-server did not start";
        made = std::make_unique<RedisScoreStore>(*redis->Connection());
    }
    void TearDown() override {
        // The store goes first because it was built on the Redis connection, then the server
        // process, and last the folder that both were using.
        made.reset();
        redis.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<RedisProcess> redis;
    std::unique_ptr<ScoreStore> made;
};

TEST_P(ScoreStoreRules, ALevelRisesByOneAtMostAndNoFasterThanALevelCanBePlayed) {
    ScoreStore& store = *made;
    constexpr long long t = 1000000;
    constexpr long long step = ScoreStore::kDefaultMinLevelSeconds;
    // A refusal must leave level and time as they were. Level 2 is refused at t + step - 1 and
    // taken one second later, because the wait still counts from level 1 at t. Level 4 is refused
    // with the best at 2, and 3 is then taken at the same moment.
    const struct {
        long long level;
        long long at;
        ScoreStore::Outcome outcome;
    } cases[] = {{1, t, ScoreStore::Outcome::Stored},
                 {2, t + step - 1, ScoreStore::Outcome::Refused},  // faster than a level
                 {2, t + step, ScoreStore::Outcome::Stored},
                 {4, t + 10 * step, ScoreStore::Outcome::Refused},  // two at once
                 {3, t + 10 * step, ScoreStore::Outcome::Stored},
                 {2, t + 11 * step, ScoreStore::Outcome::Stored},  // a level won again: the best stays
                 {-1, t + 12 * step, ScoreStore::Outcome::Refused}};
    int id = 0;
    for (const auto& submission : cases) {
        SCOPED_TRACE(submission.level);
        // Each submission gets a fresh id; a used one would be answered AlreadyTaken before the
        // level rules could show.
        EXPECT_EQ(store.SubmitLevel("p", std::to_string(++id), submission.level, submission.at), submission.outcome);
    }
    // The three are the early 2, the 4 and the -1.
    EXPECT_EQ(store.RefusedCount(), 3);
    ASSERT_EQ(store.Top(ScoreStore::Board::HighestLevel(), 10).size(), 1u);
    EXPECT_EQ(store.Top(ScoreStore::Board::HighestLevel(), 10)[0].value, 3);
}

// A server told a shorter time a level takes (accelerated bot runs in tests) takes levels
// that fast, and still one at a time.
TEST_P(ScoreStoreRules, AShorterLevelTimeTakesLevelsThatFastStillOneAtATime) {
    // The last argument is the least time per level, here 0. SQLite gets a file of its own, but on
    // Redis both stores share one server, so the checks on made below use player q and not p. The
    // first branch names the base type because the two unique_ptr types have no common one.
    const std::unique_ptr<ScoreStore> fast =
        GetParam() == Store::Sqlite
            ? std::unique_ptr<ScoreStore>(std::make_unique<SqliteScoreStore>(dir / "fast.sqlite", 0))
            : std::make_unique<RedisScoreStore>(*redis->Connection(), 0);
    constexpr long long t = 1000000;
    EXPECT_EQ(fast->SubmitLevel("p", "1", 1, t), ScoreStore::Outcome::Stored);
    EXPECT_EQ(fast->SubmitLevel("p", "2", 2, t), ScoreStore::Outcome::Stored);
    EXPECT_EQ(fast->SubmitLevel("p", "3", 4, t), ScoreStore::Outcome::Refused) << "two at once";
    EXPECT_EQ(made->SubmitLevel("q", "1", 1, t), ScoreStore::Outcome::Stored);
    EXPECT_EQ(made->SubmitLevel("q", "2", 2, t + ScoreStore::kDefaultMinLevelSeconds - 1), ScoreStore::Outcome::Refused)
        << "the default stays safe";
}

TEST_P(ScoreStoreRules, TheBoardRanksTiesTogetherAndShowsNeighbours) {
    ScoreStore& store = *made;
    // Players a to f reach levels 5, 3, 3, 2, 1 and 4, one level every 10 s from t.
    constexpr long long t = 1000000;
    const std::vector<std::pair<std::string, int>> players = {{"a", 5}, {"b", 3}, {"c", 3},
                                                              {"d", 2}, {"e", 1}, {"f", 4}};
    // The climb goes through each level in turn, exactly the least time apart, since a jump would
    // be refused. Each player uses the ids "1", "2" and so on, so an id need only be unique within
    // a player.
    for (const auto& [player, best] : players)
        for (int level = 1; level <= best; ++level)
            ASSERT_EQ(store.SubmitLevel(player, std::to_string(level), level,
                                        t + level * ScoreStore::kDefaultMinLevelSeconds),
                      ScoreStore::Outcome::Stored);
    std::vector<std::string> order;
    std::vector<long long> ranks;
    for (const ScoreStore::Entry& entry : store.Top(ScoreStore::Board::HighestLevel(), 100)) {
        order.push_back(entry.userId);
        ranks.push_back(entry.rank);
    }
    // b and c reached 3 at the same moment: the later name first, as a sorted set orders them.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "f", "c", "b", "d", "e"}));
    // A rank is one more than the number of players with a higher value: b and c share 3, and d,
    // with four players above, is 5 and not 4.
    EXPECT_EQ(ranks, (std::vector<long long>{1, 2, 3, 3, 5, 6}));
    std::vector<std::string> around;
    // The 2 counts rows on each side of the player, not ranks: a and f above c, b and d below.
    for (const ScoreStore::Entry& entry : store.Around(ScoreStore::Board::HighestLevel(), "c", 2))
        around.push_back(entry.userId);
    EXPECT_EQ(around, (std::vector<std::string>{"a", "f", "c", "b", "d"}));
    EXPECT_EQ(store.Top(ScoreStore::Board::HighestLevel(), 2).size(), 2u);
    // A player who is not on the board gets an empty list, not an error.
    EXPECT_TRUE(store.Around(ScoreStore::Board::HighestLevel(), "nobody", 2).empty());
}

TEST_P(ScoreStoreRules, ASongKeepsEachPlayersBestWithinWhatItsLevelCanGive) {
    ScoreStore& store = *made;
    constexpr long long most = 100;
    // A lower score such as p's 40 after 50 still counts as Stored, but the board keeps the best.
    // The highest possible score is passed in by the caller; the store only compares against it.
    const struct {
        const char* user;
        long long song;
        long long score;
        ScoreStore::Outcome outcome;
    } cases[] = {{"p", 3, 50, ScoreStore::Outcome::Stored},   {"p", 3, most + 1, ScoreStore::Outcome::Refused},
                 {"p", 3, -1, ScoreStore::Outcome::Refused},  {"p", 3, 40, ScoreStore::Outcome::Stored},
                 {"q", 3, most, ScoreStore::Outcome::Stored}, {"p", 4, 10, ScoreStore::Outcome::Stored},
                 {"p", 3, 70, ScoreStore::Outcome::Stored}};
    int id = 0;
    for (const auto& submission : cases) {
        SCOPED_TRACE(submission.score);
        ++id;
        EXPECT_EQ(store.SubmitSongScore(submission.user, std::to_string(id), submission.song, submission.score, most,
                                        1000000 + id),
                  submission.outcome);
    }
    // Player p used id "1" for the first score. The 99 is within the limit and would beat 70, but
    // the used id decides, and the board below still shows 70.
    EXPECT_EQ(store.SubmitSongScore("p", "1", 3, 99, most, 1000100), ScoreStore::Outcome::AlreadyTaken);
    std::vector<std::pair<std::string, long long>> board;
    for (const ScoreStore::Entry& entry : store.Top(ScoreStore::Board::Song(3), 10))
        board.emplace_back(entry.userId, entry.value);
    EXPECT_EQ(board, (std::vector<std::pair<std::string, long long>>{{"q", 100}, {"p", 70}}));
    // Songs 3 and 4 and the level board are kept apart: p has 10 on song 4, and no song score
    // reaches HighestLevel.
    ASSERT_EQ(store.Around(ScoreStore::Board::Song(4), "p", 2).size(), 1u);
    EXPECT_EQ(store.Around(ScoreStore::Board::Song(4), "p", 2)[0].value, 10);
    EXPECT_TRUE(store.Top(ScoreStore::Board::HighestLevel(), 10).empty());
    // Only 101 and -1 count as refused; the repeated id does not.
    EXPECT_EQ(store.RefusedCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, ScoreStoreRules, ::testing::Values(Store::Sqlite, Store::Redis),
                         [](const ::testing::TestParamInfo<Store>& info) {
                             // Puts the store's name into the test name, where a bare index would
                             // stand otherwise.
                             return info.param == Store::Sqlite ? "Sqlite" : "Redis";
                         });

}  // namespace
