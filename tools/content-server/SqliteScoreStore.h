#pragma once
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ScoreStore.h"

struct sqlite3;

// The game service's store in one SQLite file (write-ahead log, so readers never wait).
class SqliteScoreStore : public ScoreStore {
public:
    // Opens (or makes) the file; throws std::runtime_error when it cannot.
    explicit SqliteScoreStore(const std::filesystem::path& file, long long minLevelSeconds = kDefaultMinLevelSeconds);
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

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
    void Execute(const char* sql);
    // In one transaction: AlreadyTaken when `submissionKey` was taken before; else Refused
    // (and counted) unless `plausible`; else the key is taken and `store` writes the value.
    Outcome Submit(const std::string& submissionKey, const std::function<bool()>& plausible,
                   const std::function<void()>& store);

    sqlite3* mDb = nullptr;
    std::mutex mMutex;
};
