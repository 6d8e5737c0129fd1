/*
 * Keeps preferences in a map that answers reads and writes each change through to an SQLite table.
 * Open checks the file, replaces a damaged one once, and fills the map. Setters and DeleteKey
 * alter the map first, then Changed has Persist copy that key's state to the table and retries the
 * keys a failure left in mUnsaved. With no store open, changes live in the map alone, until Open
 * or Close clears it.
 */
#include "platform/Preferences.h"

#include <sqlite3.h>

#include "platform/DataFolderFile.h"
#include "platform/Log.h"
#include "platform/StorageSync.h"

namespace tw {

sqlite3* Preferences::mDb = nullptr;
std::map<std::string, Preferences::Value, std::less<>> Preferences::mCache;
std::set<std::string, std::less<>> Preferences::mUnsaved;
int Preferences::mWriteFailures = 0;
bool Preferences::mReplacedDamaged = false;
bool Preferences::mLastWriteFailed = false;

namespace {
// These numbers are stored in the file and must match the order of the types in Value, because
// Persist writes the variant's index: a float has index 1 and is read back as KindFloat.
enum Kind { KindInt = 0, KindFloat = 1, KindString = 2 };

void LogFailure(sqlite3* db, const char* what) {
    Log::Error(std::string("[Preferences] ") + what + "(): " + (db ? sqlite3_errmsg(db) : "no store open"));
}

// Compares primary result codes, so an extended code needs masking first: SQLITE_CORRUPT_INDEX is
// 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

// "ok" from the quick integrity check, or what it found. `damaged` tells a damaged
// file from one that could not be read (a full disk, no access).
std::string QuickCheck(sqlite3* db, bool& damaged) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &stmt, nullptr) != SQLITE_OK) {
        damaged = IsDamage(sqlite3_extended_errcode(db) & 0xff);
        return sqlite3_errmsg(db);
    }
    std::string verdict;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        // A sound file gives the single row "ok", a damaged one may give many. The first is kept
        // for the log, and the loop still runs on so that rc shows how the check ended.
        if (verdict.empty() && text) verdict = reinterpret_cast<const char*>(text);
    }
    if (rc != SQLITE_DONE) verdict = sqlite3_errmsg(db);
    // A check that ran to its end judges by the verdict. One that broke off counts as damage only
    // for a damage code, so a read error does not make Open move a good file away.
    damaged = rc == SQLITE_DONE ? verdict != "ok" : IsDamage(rc & 0xff);
    sqlite3_finalize(stmt);
    return verdict;
}

// Moves the store and its log aside; the shared-memory index is only a cache of the log.
void SetAside(const std::filesystem::path& file) {
    std::error_code ec;
    const std::string bad = file.string() + ".bad";
    std::filesystem::rename(file, bad, ec);
    // A log left by an earlier replacement must not stay beside the new ".bad" file, which would
    // happen when the present store has no log to rename over it.
    std::filesystem::remove(bad + "-wal", ec);
    std::filesystem::rename(file.string() + "-wal", bad + "-wal", ec);
    std::filesystem::remove(file.string() + "-shm", ec);
}
}  // namespace

bool Preferences::Execute(const char* sql) {
    char* error = nullptr;
    // Runs the statements in order and stops at the first failure. The message is allocated by
    // SQLite, so it is released with sqlite3_free.
    if (sqlite3_exec(mDb, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        Log::Error(std::string("[Preferences] Execute(): ") + (error ? error : "unknown error"));
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool Preferences::Open(const std::filesystem::path& file) {
    Close();
    mReplacedDamaged = false;
    mLastWriteFailed = false;
    mWriteFailures = 0;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // SQLite would follow a link to a store or to its log and write wherever it points.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (const std::filesystem::path part = file.string() + suffix; DataFolderFile::IsLink(part)) {
            Log::Error("[Preferences] Open(): the store " + part.string() + " is a symbolic link; refused");
            return false;
        }
    bool damaged = false;
    if (OpenChecked(file, damaged)) return true;
    if (!damaged) {
        Log::Error("[Preferences] Open(): cannot open the store " + file.string());
        return false;
    }
    Log::Error("[Preferences] Open(): " + file.string() + " is damaged; kept as " + file.string() +
               ".bad and started afresh");
    SetAside(file);
    // Set before the second attempt, so it stays true even if the fresh store cannot be opened.
    mReplacedDamaged = true;
    if (OpenChecked(file, damaged)) return true;
    Log::Error("[Preferences] Open(): cannot open the store " + file.string());
    return false;
}

// Leaves a usable connection and a filled cache, or closes everything and returns false. `damaged`
// tells Open whether setting the file aside and trying again makes sense.
bool Preferences::OpenChecked(const std::filesystem::path& file, bool& damaged) {
    damaged = false;
    if (sqlite3_open_v2(file.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the error text and has to be
        // closed, so the logging comes before Close.
        LogFailure(mDb, "Open");
        Close();
        return false;
    }
    sqlite3_busy_timeout(mDb, 2000);
    // Closing after a failed check must leave the damaged file and its log as they are.
    sqlite3_db_config(mDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // One process owns the store while it runs: the log's index then lives in memory,
    // so the store opens and reads even on a disk too full for an index file.
    if (!Execute("PRAGMA locking_mode=EXCLUSIVE;")) {
        Close();
        return false;
    }
    if (const std::string verdict = QuickCheck(mDb, damaged); verdict != "ok") {
        Log::Error("[Preferences] Open(): integrity check of " + file.string() + ": " + verdict);
        Close();
        return false;
    }
    const std::string limits = "PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages) +
                               "; PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit) + ";";
    // Rows go into a local map first, so a read that fails halfway never reaches mCache.
    std::map<std::string, Value, std::less<>> values;
    if (!Execute("PRAGMA journal_mode=WAL;") || !Execute("PRAGMA synchronous=FULL;") || !Execute(limits.c_str()) ||
        !Execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);") ||
        !LoadCache(values)) {
        // The chain above stops at its first failure, so the connection still holds that step's
        // code; it must be read before Close drops the connection.
        damaged = IsDamage(sqlite3_errcode(mDb));
        Close();
        return false;
    }
    // The store has passed its checks, so closing may again fold the log into the main file.
    sqlite3_db_config(mDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    mCache = std::move(values);
    return true;
}

// On failure `into` may hold part of the rows, so both callers pass a temporary map and use it
// only on true.
bool Preferences::LoadCache(std::map<std::string, Value, std::less<>>& into) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(mDb, "SELECT key, kind, value FROM prefs;", -1, &stmt, nullptr) != SQLITE_OK) {
        LogFailure(mDb, "Open");
        return false;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(stmt, 0);
        // SQLite allows NULL in a primary key that is not an integer, so such a row is skipped.
        if (!keyText) continue;
        std::string key = reinterpret_cast<const char*>(keyText);
        switch (sqlite3_column_int(stmt, 1)) {
        case KindInt: into[key] = sqlite3_column_int(stmt, 2); break;
        case KindFloat: into[key] = static_cast<float>(sqlite3_column_double(stmt, 2)); break;
        default: {
            const unsigned char* text = sqlite3_column_text(stmt, 2);
            into[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
        }
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) LogFailure(mDb, "Open");
    return rc == SQLITE_DONE;
}

void Preferences::Close() {
    // sqlite3_close refuses while a statement is unfinalized, so each function here finalizes its
    // own before it returns.
    if (mDb) sqlite3_close(mDb);
    mDb = nullptr;
    mCache.clear();
    mUnsaved.clear();
}

bool Preferences::IsOpen() { return mDb != nullptr; }

// No conversion between types: after SetFloat("a", 1.5f), GetInt("a", 7) returns 7. The other
// getters follow the same rule.
int Preferences::GetInt(const std::string& key, int defaultValue) {
    auto it = mCache.find(key);
    if (it == mCache.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    auto it = mCache.find(key);
    if (it == mCache.end()) return defaultValue;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = mCache.find(key);
    if (it == mCache.end()) return defaultValue;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    mCache[key] = value;
    Changed(key);
}

void Preferences::SetFloat(const std::string& key, float value) {
    mCache[key] = value;
    Changed(key);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    mCache[key] = value;
    Changed(key);
}

bool Preferences::HasKey(const std::string& key) { return mCache.count(key) != 0; }

void Preferences::DeleteKey(const std::string& key) {
    mCache.erase(key);
    Changed(key);
}

void Preferences::DeleteAll() {
    // Marked before the map is cleared: if the DELETE fails, each key waits in mUnsaved without a
    // cached value, which Persist later turns into a row deletion.
    for (const auto& [key, value] : mCache) mUnsaved.insert(key);
    mCache.clear();
    if (!mDb) return;
    mLastWriteFailed = !Execute("DELETE FROM prefs;");
    StorageSync::Changed();
    if (mLastWriteFailed)
        ++mWriteFailures;
    else
        mUnsaved.clear();
}

// Writes the change, then whatever earlier changes a failure left waiting. A change
// that is written at once costs no allocation: only failures are remembered.
void Preferences::Changed(const std::string& key) {
    if (!mDb) return;
    StorageSync::Changed();  // in the browser, the copy that keeps it starts after this frame
    if (!Persist(key)) {
        mUnsaved.insert(key);
        ++mWriteFailures;
        mLastWriteFailed = true;
        return;
    }
    // Persist wrote the key's current state, which also settles an earlier failed write of it.
    if (auto it = mUnsaved.find(key); it != mUnsaved.end()) mUnsaved.erase(it);
    // Stops at the first failure and keeps the rest. With a and b waiting, if a succeeds and b
    // fails, only b stays and the failure count rises by one.
    for (auto it = mUnsaved.begin(); it != mUnsaved.end();) {
        if (!Persist(*it)) {
            ++mWriteFailures;
            mLastWriteFailed = true;
            return;
        }
        it = mUnsaved.erase(it);
    }
    mLastWriteFailed = false;
}

bool Preferences::Persist(const std::string& key) {
    // The cache decides the statement: a missing key deletes its row, which binds only ?1, and a
    // present one replaces the row.
    const auto found = mCache.find(key);
    const char* sql = found == mCache.end() ? "DELETE FROM prefs WHERE key = ?1;"
                                            : "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3);";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(mDb, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        LogFailure(mDb, "Set");
        return false;
    }
    sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (found != mCache.end()) {
        const Value& value = found->second;
        sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
        if (const int* i = std::get_if<int>(&value))
            sqlite3_bind_int(stmt, 3, *i);
        else if (const float* f = std::get_if<float>(&value))
            sqlite3_bind_double(stmt, 3, *f);
        else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(stmt, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
    }
    // Neither statement returns rows, so SQLITE_DONE means success. Outside a transaction the
    // commit happens within this step, so a full disk shows up here.
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok) LogFailure(mDb, "Set");
    sqlite3_finalize(stmt);
    return ok;
}

// Only the waiting keys are reset. If 5 is cached but the file holds 3, reads give 3 again; a key
// the file lacks is erased. When the file cannot be read, nothing changes.
void Preferences::DiscardUnsaved() {
    if (!mDb || mUnsaved.empty()) return;
    std::map<std::string, Value, std::less<>> stored;
    if (!LoadCache(stored)) return;
    for (const std::string& key : mUnsaved) {
        if (auto it = stored.find(key); it != stored.end())
            mCache[key] = it->second;
        else
            mCache.erase(key);
    }
    mUnsaved.clear();
}

void Preferences::Save() {
    if (!mDb) return;
    // A passive checkpoint copies what it can without waiting. Its result can be ignored, since
    // pages not copied remain in the log.
    sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    StorageSync::Changed();
}

int Preferences::SynchronousLevel() {
    sqlite3_stmt* stmt = nullptr;
    if (!mDb || sqlite3_prepare_v2(mDb, "PRAGMA synchronous;", -1, &stmt, nullptr) != SQLITE_OK) return -1;
    const int level = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return level;
}

}  // namespace tw
