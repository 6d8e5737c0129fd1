#include "RedisScoreStore.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
constexpr char kBoard[] = "tw:board:HighestLevel";
// A level and the time it was reached in one score: the level above, and below it what
// sorts an earlier time first.
constexpr double kLevelUnit = 1e10;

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

long long LevelOf(const std::string& score) {
    return static_cast<long long>(std::floor(std::stod(score) / kLevelUnit));
}
}  // namespace

ScoreStore::Outcome RedisScoreStore::SubmitLevel(const std::string& userId, const std::string& submissionId,
                                                 long long level, long long now) {
    const RedisConnection::Reply answer =
        mRedis.Command({"EVAL", kSubmit, "4", "tw:submissions", "tw:player:" + userId, kBoard, "tw:refused",
                        userId + "/" + submissionId, std::to_string(level), std::to_string(now),
                        std::to_string(kMinLevelSeconds), userId});
    if (answer.integer == 1) return Outcome::AlreadyTaken;
    return answer.integer == 2 ? Outcome::Refused : Outcome::Stored;
}

std::vector<ScoreStore::Entry> RedisScoreStore::Range(long long first, long long last) {
    const RedisConnection::Reply rows =
        mRedis.Command({"ZREVRANGE", kBoard, std::to_string(first), std::to_string(last), "WITHSCORES"});
    std::vector<Entry> entries;
    std::map<long long, long long> rankOfLevel;
    for (std::size_t i = 0; i + 1 < rows.items.size(); i += 2) {
        const long long level = LevelOf(rows.items[i + 1].text);
        if (!rankOfLevel.count(level)) {
            // Those with a higher level, whatever their time.
            const std::string above = std::to_string(static_cast<long long>((level + 1) * kLevelUnit));
            rankOfLevel[level] = 1 + mRedis.Command({"ZCOUNT", kBoard, above, "+inf"}).integer;
        }
        entries.push_back({rows.items[i].text, level, rankOfLevel[level]});
    }
    return entries;
}

std::vector<ScoreStore::Entry> RedisScoreStore::Top(int count) { return Range(0, count - 1); }

std::vector<ScoreStore::Entry> RedisScoreStore::Around(const std::string& userId, int each) {
    const RedisConnection::Reply place = mRedis.Command({"ZREVRANK", kBoard, userId});
    if (place.kind != RedisConnection::Reply::Kind::Integer) return {};
    return Range(std::max(0LL, place.integer - each), place.integer + each);
}

bool RedisScoreStore::AddAchievement(const std::string& userId, const std::string& name) {
    return mRedis.Command({"SADD", "tw:achievements:" + userId, name}).integer == 1;
}

std::vector<std::string> RedisScoreStore::Achievements(const std::string& userId) {
    std::vector<std::string> names;
    for (const RedisConnection::Reply& item : mRedis.Command({"SMEMBERS", "tw:achievements:" + userId}).items)
        names.push_back(item.text);
    std::sort(names.begin(), names.end());
    return names;
}

long long RedisScoreStore::RefusedCount() {
    const RedisConnection::Reply count = mRedis.Command({"GET", "tw:refused"});
    return count.kind == RedisConnection::Reply::Kind::Text ? std::stoll(count.text) : 0;
}
