#pragma once
#include <string>
#include <vector>

// Where the game service keeps each player's highest Arcade level (the board
// "HighestLevel"), the ids of the submissions taken (so a resent one is not counted twice),
// the achievements reported, and how many submissions were refused as implausible: an
// SQLite file on one machine (SqliteScoreStore), or Redis shared by any number of service
// processes (RedisScoreStore).
class ScoreStore {
public:
    // The shortest time in which an Arcade level can be won.
    static constexpr long long kMinLevelSeconds = 10;

    enum class Outcome { Stored, AlreadyTaken, Refused };
    struct Entry {
        std::string userId;
        long long level = 0;
        long long rank = 0;
    };

    virtual ~ScoreStore() = default;
    // A won Arcade level `level` at `now` (seconds). Refused (and counted) unless it rises by
    // at most one over the player's best and no faster than one level per kMinLevelSeconds
    // since the player's first submission; a submission id seen before changes nothing.
    virtual Outcome SubmitLevel(const std::string& userId, const std::string& submissionId, long long level,
                                long long now) = 0;
    // The first `count` players, best first (ties: who got there first, then the later user id;
    // tied levels share a rank).
    virtual std::vector<Entry> Top(int count) = 0;
    // The player and up to `each` neighbours either side, in board order; empty when the
    // player has no level on the board.
    virtual std::vector<Entry> Around(const std::string& userId, int each) = 0;
    // Records an achievement; false when it was already there.
    virtual bool AddAchievement(const std::string& userId, const std::string& name) = 0;
    // The player's achievements, by name.
    virtual std::vector<std::string> Achievements(const std::string& userId) = 0;
    virtual long long RefusedCount() = 0;
};
