#pragma once
#include <string>
#include <vector>

// Where the game service keeps each player's highest Arcade level (the board
// "HighestLevel") and best score of each song (a board per song), the ids of the submissions taken (so a resent one is
// not counted twice), the achievements reported, and how many submissions were refused as implausible: an SQLite file
// on one machine (SqliteScoreStore), or Redis shared by any number of service processes (RedisScoreStore).
class ScoreStore {
public:
    // The shortest time in which an Arcade level can be won, unless the server is told
    // otherwise (--min-level-seconds: a bot's accelerated runs in tests).
    static constexpr long long kDefaultMinLevelSeconds = 10;

    enum class Outcome { Stored, AlreadyTaken, Refused };
    struct Entry {
        std::string userId;
        long long value = 0;  // the level, or the score
        long long rank = 0;
    };
    // A board: the highest Arcade level (song 0), or one song's best scores.
    struct Board {
        long long song = 0;
        static Board HighestLevel() { return {}; }
        static Board Song(long long level) { return {level}; }
    };

    explicit ScoreStore(long long minLevelSeconds) : mMinLevelSeconds(minLevelSeconds) {}
    virtual ~ScoreStore() = default;
    // A won Arcade level `level` at `now` (seconds). Refused (and counted) unless it rises by
    // at most one over the player's best and no faster than one level per minLevelSeconds()
    // since the player's first submission; a submission id seen before changes nothing.
    virtual Outcome SubmitLevel(const std::string& userId, const std::string& submissionId, long long level,
                                long long now) = 0;
    // A score of song `song` (a level from 1) at `now`. Refused (and counted) unless it lies
    // between 0 and `maxScore`, what the song's level can give; the player's best is kept; a
    // submission id seen before changes nothing.
    virtual Outcome SubmitSongScore(const std::string& userId, const std::string& submissionId, long long song,
                                    long long score, long long maxScore, long long now) = 0;
    // The first `count` players of `board`, best first (ties: who got there first, then the
    // later user id; tied values share a rank).
    virtual std::vector<Entry> Top(const Board& board, int count) = 0;
    // The player and up to `each` neighbours either side, in board order; empty when the
    // player is not on the board.
    virtual std::vector<Entry> Around(const Board& board, const std::string& userId, int each) = 0;
    // Records an achievement; false when it was already there.
    virtual bool AddAchievement(const std::string& userId, const std::string& name) = 0;
    // The player's achievements, by name.
    virtual std::vector<std::string> Achievements(const std::string& userId) = 0;
    virtual long long RefusedCount() = 0;
    long long minLevelSeconds() const { return mMinLevelSeconds; }

private:
    const long long mMinLevelSeconds;
};
