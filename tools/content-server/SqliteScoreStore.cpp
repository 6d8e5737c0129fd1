#include "SqliteScoreStore.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {
// One prepared statement, finalized when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &mStatement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("score store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(mStatement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        sqlite3_bind_text(mStatement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, long long number) {
        sqlite3_bind_int64(mStatement, index, number);
        return *this;
    }
    // True while there is a row.
    bool Step() {
        const int status = sqlite3_step(mStatement);
        if (status != SQLITE_ROW && status != SQLITE_DONE)
            throw std::runtime_error(std::string("score store: ") + sqlite3_errmsg(sqlite3_db_handle(mStatement)));
        return status == SQLITE_ROW;
    }
    long long Number(int column) { return sqlite3_column_int64(mStatement, column); }
    std::string Text(int column) {
        const unsigned char* text = sqlite3_column_text(mStatement, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }

private:
    sqlite3_stmt* mStatement = nullptr;
};

constexpr char kRanked[] =
    "SELECT user_id, level, RANK() OVER (ORDER BY level DESC) AS rank, "
    "ROW_NUMBER() OVER (ORDER BY level DESC, reached_at, user_id DESC) AS place "
    "FROM arcade_levels";

std::vector<ScoreStore::Entry> Entries(Statement& rows) {
    std::vector<ScoreStore::Entry> entries;
    while (rows.Step()) entries.push_back({rows.Text(0), rows.Number(1), rows.Number(2)});
    return entries;
}
}  // namespace

SqliteScoreStore::SqliteScoreStore(const std::filesystem::path& file) {
    if (sqlite3_open(file.string().c_str(), &mDb) != SQLITE_OK) {
        const std::string problem = mDb ? sqlite3_errmsg(mDb) : "out of memory";
        sqlite3_close(mDb);
        throw std::runtime_error("score store: cannot open " + file.string() + ": " + problem);
    }
    sqlite3_busy_timeout(mDb, 5000);
    Execute(
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE IF NOT EXISTS arcade_levels (user_id TEXT PRIMARY KEY, level INTEGER NOT NULL,"
        " first_level INTEGER NOT NULL, first_at INTEGER NOT NULL, reached_at INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS submissions (id TEXT PRIMARY KEY);"
        "CREATE TABLE IF NOT EXISTS achievements (user_id TEXT NOT NULL, name TEXT NOT NULL,"
        " PRIMARY KEY (user_id, name));"
        "CREATE TABLE IF NOT EXISTS refusals (id INTEGER PRIMARY KEY CHECK (id = 1), count INTEGER NOT NULL);"
        "INSERT OR IGNORE INTO refusals VALUES (1, 0);");
}

SqliteScoreStore::~SqliteScoreStore() { sqlite3_close(mDb); }

void SqliteScoreStore::Execute(const char* sql) {
    char* problem = nullptr;
    if (sqlite3_exec(mDb, sql, nullptr, nullptr, &problem) != SQLITE_OK) {
        const std::string text = problem ? problem : "unknown";
        sqlite3_free(problem);
        throw std::runtime_error("score store: " + text);
    }
}

ScoreStore::Outcome SqliteScoreStore::SubmitLevel(const std::string& userId, const std::string& submissionId,
                                                  long long level, long long now) {
    std::lock_guard lock(mMutex);
    Execute("BEGIN IMMEDIATE");
    try {
        Statement seen(mDb, "SELECT 1 FROM submissions WHERE id = ?");
        if (seen.Bind(1, userId + "/" + submissionId).Step()) {
            Execute("COMMIT");
            return Outcome::AlreadyTaken;
        }
        Statement current(mDb, "SELECT level, first_level, first_at FROM arcade_levels WHERE user_id = ?");
        const bool known = current.Bind(1, userId).Step();
        const long long best = known ? current.Number(0) : 0;
        const long long firstLevel = known ? current.Number(1) : level;
        const long long firstAt = known ? current.Number(2) : now;
        const bool plausible = level >= 1 && level <= best + 1 && now >= firstAt &&
                               (level - firstLevel) * kMinLevelSeconds <= now - firstAt;
        if (!plausible) {
            Execute("UPDATE refusals SET count = count + 1");
            Execute("COMMIT");
            return Outcome::Refused;
        }
        Statement taken(mDb, "INSERT INTO submissions VALUES (?)");
        taken.Bind(1, userId + "/" + submissionId).Step();
        if (level > best) {
            Statement store(mDb,
                            "INSERT INTO arcade_levels VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (user_id) "
                            "DO UPDATE SET level = ?2, reached_at = ?5");
            store.Bind(1, userId).Bind(2, level).Bind(3, firstLevel).Bind(4, firstAt).Bind(5, now).Step();
        }
        Execute("COMMIT");
        return Outcome::Stored;
    } catch (...) {
        Execute("ROLLBACK");
        throw;
    }
}

std::vector<ScoreStore::Entry> SqliteScoreStore::Top(int count) {
    std::lock_guard lock(mMutex);
    Statement rows(mDb, (std::string(kRanked) + " ORDER BY place LIMIT ?").c_str());
    rows.Bind(1, static_cast<long long>(count));
    return Entries(rows);
}

std::vector<ScoreStore::Entry> SqliteScoreStore::Around(const std::string& userId, int each) {
    std::lock_guard lock(mMutex);
    Statement rows(mDb, (std::string("WITH ranked AS (") + kRanked +
                         ") SELECT r.user_id, r.level, r.rank FROM ranked r, ranked me WHERE me.user_id = ?1 "
                         "AND r.place BETWEEN me.place - ?2 AND me.place + ?2 ORDER BY r.place")
                            .c_str());
    rows.Bind(1, userId).Bind(2, static_cast<long long>(each));
    return Entries(rows);
}

bool SqliteScoreStore::AddAchievement(const std::string& userId, const std::string& name) {
    std::lock_guard lock(mMutex);
    Statement insert(mDb, "INSERT OR IGNORE INTO achievements VALUES (?, ?)");
    insert.Bind(1, userId).Bind(2, name).Step();
    return sqlite3_changes(mDb) == 1;
}

std::vector<std::string> SqliteScoreStore::Achievements(const std::string& userId) {
    std::lock_guard lock(mMutex);
    Statement rows(mDb, "SELECT name FROM achievements WHERE user_id = ? ORDER BY name");
    rows.Bind(1, userId);
    std::vector<std::string> names;
    while (rows.Step()) names.push_back(rows.Text(0));
    return names;
}

long long SqliteScoreStore::RefusedCount() {
    std::lock_guard lock(mMutex);
    Statement row(mDb, "SELECT count FROM refusals");
    return row.Step() ? row.Number(0) : 0;
}
