/*
 * Keeps the boards, submissions and achievements in Redis. Each submit method runs a Lua script
 * through EVAL, which Redis executes atomically, and turns its number into an Outcome. A board
 * score packs value and time into one number that the scripts write and ValueOf unpacks, so the
 * 1e10 in the scripts and kValueUnit have to change together. Top and Around both read through
 * Range, which orders by the packed score but ranks by the value alone.
 */
#include "RedisScoreStore.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
// A value (a level or a song score) and the time it was reached in one sorted-set score:
// the value above, and below it what sorts an earlier time first.
constexpr double kValueUnit = 1e10;

std::string BoardKey(const ScoreStore::Board& board) {
    return board.song == 0 ? "tw:board:HighestLevel" : "tw:board:Song:" + std::to_string(board.song);
}

// Checks the submission and stores it, all at once. KEYS: submissions, player, board,
// refused. ARGV: submission id, level, now, seconds per level, user id. Answers 0 stored,
// 1 taken before, 2 refused.
constexpr char kSubmit[] = R"(
if redis.call('SISMEMBER', KEYS[1], ARGV[1]) == 1 then return 1 end
local level, now, step = tonumber(ARGV[2]), tonumber(ARGV[3]), tonumber(ARGV[4])
local state = redis.call('HMGET', KEYS[2], 'level', 'first_level', 'first_at')
local best = tonumber(state[1]) or 0
local firstLevel = tonumber(state[2]) or level
local firstAt = tonumber(state[3]) or now
if level < 1 or level > best + 1 or now < firstAt or (level - firstLevel) * step > now - firstAt then
  redis.call('INCR', KEYS[4])
  return 2
end
redis.call('SADD', KEYS[1], ARGV[1])
if level > best then
  redis.call('HSET', KEYS[2], 'level', level, 'first_level', firstLevel, 'first_at', firstAt)
  redis.call('ZADD', KEYS[3], level * 1e10 + (1e10 - 1 - now), ARGV[5])
end
return 0
)";

// The same for a song score. KEYS: submissions, board, refused. ARGV: submission id, score,
// now, the song's most, user id.
constexpr char kSubmitSong[] = R"(
if redis.call('SISMEMBER', KEYS[1], ARGV[1]) == 1 then return 1 end
local score, now, most = tonumber(ARGV[2]), tonumber(ARGV[3]), tonumber(ARGV[4])
if score < 0 or score > most then
  redis.call('INCR', KEYS[3])
  return 2
end
redis.call('SADD', KEYS[1], ARGV[1])
local current = tonumber(redis.call('ZSCORE', KEYS[2], ARGV[5]))
if not current or math.floor(current / 1e10) < score then
  redis.call('ZADD', KEYS[2], score * 1e10 + (1e10 - 1 - now), ARGV[5])
end
return 0
)";

// Level 7 reached at 1700000000 is stored as 7 * 1e10 + 8299999999 = 78299999999, and the floor of
// that over 1e10 is 7 again. An earlier time leaves a larger remainder, so it comes first in
// descending order.
long long ValueOf(const std::string& score) {
    return static_cast<long long>(std::floor(std::stod(score) / kValueUnit));
}

ScoreStore::Outcome OutcomeOf(const RedisConnection::Reply& answer) {
    if (answer.integer == 1) return ScoreStore::Outcome::AlreadyTaken;
    return answer.integer == 2 ? ScoreStore::Outcome::Refused : ScoreStore::Outcome::Stored;
}
}  // namespace

ScoreStore::Outcome RedisScoreStore::SubmitLevel(const std::string& userId, const std::string& submissionId,
                                                 long long level, long long now) {
    // "4" tells EVAL how many of the words after it are KEYS; the rest become ARGV, in the order
    // listed above the script. The user id in front of the submission id keeps equal ids of two
    // players apart.
    return OutcomeOf(
        mRedis.Command({"EVAL", kSubmit, "4", "tw:submissions", "tw:player:" + userId, BoardKey(Board::HighestLevel()),
                        "tw:refused", userId + "/" + submissionId, std::to_string(level), std::to_string(now),
                        std::to_string(minLevelSeconds()), userId}));
}

ScoreStore::Outcome RedisScoreStore::SubmitSongScore(const std::string& userId, const std::string& submissionId,
                                                     long long song, long long score, long long maxScore,
                                                     long long now) {
    // Level and song submissions share one id set, so an id taken for a level also counts as taken
    // here.
    return OutcomeOf(mRedis.Command({"EVAL", kSubmitSong, "3", "tw:submissions", BoardKey(Board::Song(song)),
                                     "tw:refused", userId + "/" + submissionId, std::to_string(score),
                                     std::to_string(now), std::to_string(maxScore), userId}));
}

std::vector<ScoreStore::Entry> RedisScoreStore::Range(const std::string& key, long long first, long long last) {
    const RedisConnection::Reply rows =
        mRedis.Command({"ZREVRANGE", key, std::to_string(first), std::to_string(last), "WITHSCORES"});
    std::vector<Entry> entries;
    std::map<long long, long long> rankOfValue;
    // WITHSCORES answers member and score in turn, hence the step of two.
    for (std::size_t i = 0; i + 1 < rows.items.size(); i += 2) {
        const long long value = ValueOf(rows.items[i + 1].text);
        if (!rankOfValue.count(value)) {
            // Those with a higher value, whatever their time.
            const std::string above = std::to_string(static_cast<long long>((value + 1) * kValueUnit));
            // For value 7 this counts the members from 80000000000 up, which are those at level 8
            // or higher. With three of them, everyone at level 7 gets rank 4, and the map saves
            // asking again for the same value.
            rankOfValue[value] = 1 + mRedis.Command({"ZCOUNT", key, above, "+inf"}).integer;
        }
        entries.push_back({rows.items[i].text, value, rankOfValue[value]});
    }
    return entries;
}

std::vector<ScoreStore::Entry> RedisScoreStore::Top(const Board& board, int count) {
    // The end place is inclusive: ten entries are places 0 to 9.
    return Range(BoardKey(board), 0, count - 1);
}

std::vector<ScoreStore::Entry> RedisScoreStore::Around(const Board& board, const std::string& userId, int each) {
    const std::string key = BoardKey(board);
    const RedisConnection::Reply place = mRedis.Command({"ZREVRANK", key, userId});
    // Redis answers nil, not a number, for a player who is not on the board.
    if (place.kind != RedisConnection::Reply::Kind::Integer) return {};
    // Redis counts negative places from the end of the set, so the start is held at 0: place 1
    // with `each` 3 reads places 0 to 4.
    return Range(key, std::max(0LL, place.integer - each), place.integer + each);
}

bool RedisScoreStore::AddAchievement(const std::string& userId, const std::string& name) {
    // SADD answers how many members were new, so 0 means the name was already there.
    return mRedis.Command({"SADD", "tw:achievements:" + userId, name}).integer == 1;
}

std::vector<std::string> RedisScoreStore::Achievements(const std::string& userId) {
    std::vector<std::string> names;
    for (const RedisConnection::Reply& item : mRedis.Command({"SMEMBERS", "tw:achievements:" + userId}).items)
        names.push_back(item.text);
    // SMEMBERS promises no order, while the interface promises names in order.
    std::sort(names.begin(), names.end());
    return names;
}

long long RedisScoreStore::RefusedCount() {
    const RedisConnection::Reply count = mRedis.Command({"GET", "tw:refused"});
    // The counter does not exist until the first refusal; once it does, GET gives it as text.
    return count.kind == RedisConnection::Reply::Kind::Text ? std::stoll(count.text) : 0;
}
