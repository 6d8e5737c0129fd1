/*
 * Keeps the boards, submission ids, achievements and refusal count in one SQLite file, over one
 * connection that the public methods use under mMutex. Both submit methods hand Submit a check and
 * a write as callbacks, and it runs them in one transaction together with the test for a repeated
 * id. Top and Around build on the query from Ranked, so order and ties are decided in one place.
 * Statement objects are locals, so each is finalized before the lock is released.
 */
#include "SqliteScoreStore.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {
// One prepared statement, finalized when it goes.
class Statement {
public:
    // When preparing fails SQLite leaves the handle null, so nothing leaks although the destructor
    // does not run after this throw.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &mStatement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("score store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(mStatement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string may be a
        // temporary.
        sqlite3_bind_text(mStatement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, long long number) {
        sqlite3_bind_int64(mStatement, index, number);
        return *this;
    }
    // Binds the named parameter where the statement has it.
    Statement& Bind(const char* name, long long number) {
        // Index 0 means the statement has no such parameter. The level board has no :song, so Top
        // and Around can bind it for either kind of board.
        if (const int index = sqlite3_bind_parameter_index(mStatement, name)) Bind(index, number);
        return *this;
    }
    Statement& Bind(const char* name, const std::string& text) {
        if (const int index = sqlite3_bind_parameter_index(mStatement, name)) Bind(index, text);
        return *this;
    }
    // True while there is a row.
    bool Step() {
        // An INSERT gives SQLITE_DONE and so returns false; anything but a row or completion, such
        // as a lock that stayed busy, throws.
        const int status = sqlite3_step(mStatement);
        if (status != SQLITE_ROW && status != SQLITE_DONE)
            throw std::runtime_error(std::string("score store: ") + sqlite3_errmsg(sqlite3_db_handle(mStatement)));
        return status == SQLITE_ROW;
    }
    long long Number(int column) { return sqlite3_column_int64(mStatement, column); }
    std::string Text(int column) {
        const unsigned char* text = sqlite3_column_text(mStatement, column);
        // A NULL column becomes an empty string.
        return text ? reinterpret_cast<const char*>(text) : "";
    }

private:
    sqlite3_stmt* mStatement = nullptr;
};

// The rows of `board` (user_id, value, rank, place), ranked; a song's board reads :song.
std::string Ranked(const ScoreStore::Board& board) {
    // RANK lets ties share a number while ROW_NUMBER gives each row its own place: values 9, 9, 7
    // get ranks 1, 1, 3 and places 1, 2, 3. Only place can be used to order or to cut a window.
    // The descending user_id matches how Redis lists equal scores in reverse.
    const std::string rows = board.song == 0 ? "SELECT user_id, level AS value, reached_at FROM arcade_levels"
                                             : "SELECT user_id, score AS value, reached_at FROM song_scores "
                                               "WHERE song = :song";
    return "SELECT user_id, value, RANK() OVER (ORDER BY value DESC) AS rank, "
           "ROW_NUMBER() OVER (ORDER BY value DESC, reached_at, user_id DESC) AS place FROM (" +
           rows + ")";
}

// Reads columns 0 to 2 as user id, value and rank, so a query passed here has to select them in
// that order.
std::vector<ScoreStore::Entry> Entries(Statement& rows) {
    std::vector<ScoreStore::Entry> entries;
    while (rows.Step()) entries.push_back({rows.Text(0), rows.Number(1), rows.Number(2)});
    return entries;
}
}  // namespace

SqliteScoreStore::SqliteScoreStore(const std::filesystem::path& file, long long minLevelSeconds)
    : ScoreStore(minLevelSeconds) {
    // A failed open usually still yields a handle, which holds the message and has to be closed
    // here because the destructor will not run.
    if (sqlite3_open(file.string().c_str(), &mDb) != SQLITE_OK) {
        const std::string problem = mDb ? sqlite3_errmsg(mDb) : "out of memory";
        sqlite3_close(mDb);
        throw std::runtime_error("score store: cannot open " + file.string() + ": " + problem);
    }
    // Waits up to 5 seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(mDb, 5000);
    // Can run at each start: existing tables stay, and the refusal counter starts at 0 only when
    // its row is new. The CHECK keeps that table to a single row, so the later UPDATE needs no
    // WHERE.
    Execute(
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE IF NOT EXISTS arcade_levels (user_id TEXT PRIMARY KEY, level INTEGER NOT NULL,"
        " first_level INTEGER NOT NULL, first_at INTEGER NOT NULL, reached_at INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS song_scores (song INTEGER NOT NULL, user_id TEXT NOT NULL,"
        " score INTEGER NOT NULL, reached_at INTEGER NOT NULL, PRIMARY KEY (song, user_id));"
        "CREATE TABLE IF NOT EXISTS submissions (id TEXT PRIMARY KEY);"
        "CREATE TABLE IF NOT EXISTS achievements (user_id TEXT NOT NULL, name TEXT NOT NULL,"
        " PRIMARY KEY (user_id, name));"
        "CREATE TABLE IF NOT EXISTS refusals (id INTEGER PRIMARY KEY CHECK (id = 1), count INTEGER NOT NULL);"
        "INSERT OR IGNORE INTO refusals VALUES (1, 0);");
}

SqliteScoreStore::~SqliteScoreStore() { sqlite3_close(mDb); }

// Takes no lock itself; Submit calls it with mMutex already held.
void SqliteScoreStore::Execute(const char* sql) {
    char* problem = nullptr;
    if (sqlite3_exec(mDb, sql, nullptr, nullptr, &problem) != SQLITE_OK) {
        const std::string text = problem ? problem : "unknown";
        sqlite3_free(problem);
        throw std::runtime_error("score store: " + text);
    }
}

// Tests the id first, so a resent submission is neither judged nor counted again. `plausible` runs
// before `store` and inside the same transaction, so `store` may rely on what it read.
ScoreStore::Outcome SqliteScoreStore::Submit(const std::string& submissionKey, const std::function<bool()>& plausible,
                                             const std::function<void()>& store) {
    std::lock_guard lock(mMutex);
    // IMMEDIATE takes the write lock now rather than at the first write, so no other process can
    // change the player's best between the check and the store.
    Execute("BEGIN IMMEDIATE");
    try {
        Statement seen(mDb, "SELECT 1 FROM submissions WHERE id = ?");
        if (seen.Bind(1, submissionKey).Step()) {
            Execute("COMMIT");
            return Outcome::AlreadyTaken;
        }
        // A refused id is not recorded, so the same id can be sent again and is judged afresh.
        if (!plausible()) {
            Execute("UPDATE refusals SET count = count + 1");
            Execute("COMMIT");
            return Outcome::Refused;
        }
        Statement taken(mDb, "INSERT INTO submissions VALUES (?)");
        taken.Bind(1, submissionKey).Step();
        store();
        Execute("COMMIT");
        return Outcome::Stored;
    } catch (...) {
        // Undoes the recorded id along with the rest, so a submission that failed midway can be
        // sent again.
        Execute("ROLLBACK");
        throw;
    }
}

ScoreStore::Outcome SqliteScoreStore::SubmitLevel(const std::string& userId, const std::string& submissionId,
                                                  long long level, long long now) {
    // These defaults stand for a player without a row: best 0 allows only level 1, and the time
    // check becomes 0 <= 0. `plausible` overwrites them from the table, and the store callback
    // then uses them.
    long long best = 0, firstLevel = level, firstAt = now;
    const auto plausible = [&] {
        Statement current(mDb, "SELECT level, first_level, first_at FROM arcade_levels WHERE user_id = ?");
        if (current.Bind(1, userId).Step()) {
            best = current.Number(0);
            firstLevel = current.Number(1);
            firstAt = current.Number(2);
        }
        // With 10 seconds per level and a first level 1 at time 1000, level 4 needs (4 - 1) * 10 =
        // 30 seconds, so `now` has to be at least 1030, and the best at least 3.
        return level >= 1 && level <= best + 1 && now >= firstAt &&
               (level - firstLevel) * minLevelSeconds() <= now - firstAt;
    };
    return Submit(userId + "/" + submissionId, plausible, [&] {
        // Winning an old level again uses up the id but leaves the row, and with it the time that
        // settles ties.
        if (level <= best) return;
        // On conflict first_level and first_at stay untouched, since the pace is measured from
        // them.
        Statement store(mDb,
                        "INSERT INTO arcade_levels VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (user_id) "
                        "DO UPDATE SET level = ?2, reached_at = ?5");
        store.Bind(1, userId).Bind(2, level).Bind(3, firstLevel).Bind(4, firstAt).Bind(5, now).Step();
    });
}

ScoreStore::Outcome SqliteScoreStore::SubmitSongScore(const std::string& userId, const std::string& submissionId,
                                                      long long song, long long score, long long maxScore,
                                                      long long now) {
    return Submit(
        userId + "/" + submissionId, [&] { return score >= 0 && score <= maxScore; },
        [&] {
            // In the WHERE, `score` is the stored value: an equal or lower score changes nothing,
            // so the earlier time stands.
            Statement store(mDb,
                            "INSERT INTO song_scores VALUES (:song, :user, :score, :now) ON CONFLICT (song, user_id) "
                            "DO UPDATE SET score = :score, reached_at = :now WHERE score < :score");
            store.Bind(":song", song).Bind(":user", userId).Bind(":score", score).Bind(":now", now).Step();
        });
}

std::vector<ScoreStore::Entry> SqliteScoreStore::Top(const Board& board, int count) {
    std::lock_guard lock(mMutex);
    // The joined string lives until the end of this statement, by which time the SQL has been
    // compiled.
    Statement rows(mDb, (Ranked(board) + " ORDER BY place LIMIT :count").c_str());
    rows.Bind(":song", board.song).Bind(":count", static_cast<long long>(count));
    return Entries(rows);
}

std::vector<ScoreStore::Entry> SqliteScoreStore::Around(const Board& board, const std::string& userId, int each) {
    std::lock_guard lock(mMutex);
    // `me` is the player's own row: at place 5 with `each` 2 the window is places 3 to 7. Without
    // such a row the join is empty, and so is the result.
    Statement rows(mDb, ("WITH ranked AS (" + Ranked(board) +
                         ") SELECT r.user_id, r.value, r.rank FROM ranked r, ranked me WHERE me.user_id = :user "
                         "AND r.place BETWEEN me.place - :each AND me.place + :each ORDER BY r.place")
                            .c_str());
    rows.Bind(":song", board.song).Bind(":user", userId).Bind(":each", static_cast<long long>(each));
    return Entries(rows);
}

bool SqliteScoreStore::AddAchievement(const std::string& userId, const std::string& name) {
    std::lock_guard lock(mMutex);
    Statement insert(mDb, "INSERT OR IGNORE INTO achievements VALUES (?, ?)");
    insert.Bind(1, userId).Bind(2, name).Step();
    // An ignored duplicate changes no row. The lock is still held, so the count belongs to this
    // insert and not to another thread's.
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
