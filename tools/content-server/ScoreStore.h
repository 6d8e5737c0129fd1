#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// The game service's store in one SQLite file: each player's highest Arcade level (the
// board "HighestLevel"), the ids of the submissions taken (so a resent one is not counted
// twice), the achievements reported, and how many submissions were refused as implausible.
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

    // Opens (or makes) the file; throws std::runtime_error when it cannot.
    explicit ScoreStore(const std::filesystem::path& file);
    ~ScoreStore();
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    // A won Arcade level `level` at `now` (seconds). Refused (and counted) unless it rises by
    // at most one over the player's best and no faster than one level per kMinLevelSeconds
    // since the player's first submission; a submission id seen before changes nothing.
    Outcome SubmitLevel(const std::string& userId, const std::string& submissionId, long long level, long long now);
    // The first `count` players, best first (ties: who got there first).
    std::vector<Entry> Top(int count);
    // The player and up to `each` neighbours either side, in board order; empty when the
    // player has no level on the board.
    std::vector<Entry> Around(const std::string& userId, int each);
    // Records an achievement; false when it was already there.
    bool AddAchievement(const std::string& userId, const std::string& name);
    std::vector<std::string> Achievements(const std::string& userId);
    long long RefusedCount();

private:
    void Execute(const char* sql);

    sqlite3* mDb = nullptr;
    std::mutex mMutex;
};
