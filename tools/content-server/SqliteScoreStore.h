#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "ScoreStore.h"

struct sqlite3;

// The game service's store in one SQLite file (write-ahead log, so readers never wait).
class SqliteScoreStore : public ScoreStore {
public:
    // Opens (or makes) the file; throws std::runtime_error when it cannot.
    explicit SqliteScoreStore(const std::filesystem::path& file);
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

    Outcome SubmitLevel(const std::string& userId, const std::string& submissionId, long long level,
                        long long now) override;
    std::vector<Entry> Top(int count) override;
    std::vector<Entry> Around(const std::string& userId, int each) override;
    bool AddAchievement(const std::string& userId, const std::string& name) override;
    std::vector<std::string> Achievements(const std::string& userId) override;
    long long RefusedCount() override;

private:
    void Execute(const char* sql);

    sqlite3* mDb = nullptr;
    std::mutex mMutex;
};
