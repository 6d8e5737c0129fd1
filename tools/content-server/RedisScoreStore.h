#pragma once
#include <string>
#include <vector>

#include "RedisConnection.h"
#include "ScoreStore.h"

// The game service's store in Redis, so that any number of service processes share one
// board. Keys: "tw:board:HighestLevel", a sorted set of user ids by level (ties: who got
// there first); "tw:board:Song:<level>", the same by best score of one song; "tw:player:<user id>", a hash of the
// player's best and first submission; "tw:submissions", the set of submission ids taken; "tw:achievements:<user id>", a
// set of names; "tw:refused", a counter. A submission is checked and stored in one script, so two processes never both
// take a level.
class RedisScoreStore : public ScoreStore {
public:
    explicit RedisScoreStore(RedisConnection& redis, long long minLevelSeconds = kDefaultMinLevelSeconds)
        : ScoreStore(minLevelSeconds), mRedis(redis) {}

    Outcome SubmitLevel(const std::string& userId, const std::string& submissionId, long long level,
                        long long now) override;
    Outcome SubmitSongScore(const std::string& userId, const std::string& submissionId, long long song, long long score,
                            long long maxScore, long long now) override;
    std::vector<Entry> Top(const Board& board, int count) override;
    std::vector<Entry> Around(const Board& board, const std::string& userId, int each) override;
    bool AddAchievement(const std::string& userId, const std::string& name) override;
    std::vector<std::string> Achievements(const std::string& userId) override;
    long long RefusedCount() override;

private:
    // The entries of the board at `key` from `first` to `last` (places from 0), ranked.
    std::vector<Entry> Range(const std::string& key, long long first, long long last);

    RedisConnection& mRedis;
};
