#include "platform/Preferences.h"

#include <sqlite3.h>

#include "platform/Log.h"

namespace tw {

sqlite3* Preferences::mDb = nullptr;
std::map<std::string, Preferences::Value, std::less<>> Preferences::mCache;

namespace {
enum Kind { KindInt = 0, KindFloat = 1, KindString = 2 };

void LogFailure(sqlite3* db, const char* what) {
    Log::Error(std::string("[Preferences] ") + what + "(): " + (db ? sqlite3_errmsg(db) : "no store open"));
}
}  // namespace

bool Preferences::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(mDb, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        Log::Error(std::string("[Preferences] Execute(): ") + (error ? error : "unknown error"));
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool Preferences::Open(const std::filesystem::path& file) {
    Close();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (sqlite3_open(file.c_str(), &mDb) != SQLITE_OK) {
        LogFailure(mDb, "Open");
        sqlite3_close(mDb);
        mDb = nullptr;
        return false;
    }
    sqlite3_busy_timeout(mDb, 2000);
    if (!Execute("PRAGMA journal_mode=WAL;") || !Execute("PRAGMA synchronous=FULL;") ||
        !Execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);")) {
        Close();
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(mDb, "SELECT key, kind, value FROM prefs;", -1, &stmt, nullptr) != SQLITE_OK) {
        LogFailure(mDb, "Open");
        Close();
        return false;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        switch (sqlite3_column_int(stmt, 1)) {
        case KindInt: mCache[key] = sqlite3_column_int(stmt, 2); break;
        case KindFloat: mCache[key] = static_cast<float>(sqlite3_column_double(stmt, 2)); break;
        default: {
            const unsigned char* text = sqlite3_column_text(stmt, 2);
            mCache[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
        }
        }
    }
    sqlite3_finalize(stmt);
    return true;
}

void Preferences::Close() {
    if (mDb) sqlite3_close(mDb);
    mDb = nullptr;
    mCache.clear();
}

bool Preferences::IsOpen() { return mDb != nullptr; }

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

void Preferences::SetInt(const std::string& key, int value) { Store(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Store(key, value); }
void Preferences::SetString(const std::string& key, const std::string& value) { Store(key, value); }

bool Preferences::HasKey(const std::string& key) { return mCache.count(key) != 0; }

void Preferences::Store(const std::string& key, const Value& value) {
    mCache[key] = value;
    if (!mDb) return;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(mDb, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3);", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        LogFailure(mDb, "Set");
        return;
    }
    sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value))
        sqlite3_bind_int(stmt, 3, *i);
    else if (const float* f = std::get_if<float>(&value))
        sqlite3_bind_double(stmt, 3, *f);
    else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(stmt, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(stmt) != SQLITE_DONE) LogFailure(mDb, "Set");
    sqlite3_finalize(stmt);
}

void Preferences::DeleteKey(const std::string& key) {
    mCache.erase(key);
    if (!mDb) return;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(mDb, "DELETE FROM prefs WHERE key = ?1;", -1, &stmt, nullptr) != SQLITE_OK) {
        LogFailure(mDb, "DeleteKey");
        return;
    }
    sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) != SQLITE_DONE) LogFailure(mDb, "DeleteKey");
    sqlite3_finalize(stmt);
}

void Preferences::DeleteAll() {
    mCache.clear();
    if (mDb) Execute("DELETE FROM prefs;");
}

void Preferences::Save() {
    if (mDb) sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

int Preferences::SynchronousLevel() {
    sqlite3_stmt* stmt = nullptr;
    if (!mDb || sqlite3_prepare_v2(mDb, "PRAGMA synchronous;", -1, &stmt, nullptr) != SQLITE_OK) return -1;
    const int level = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return level;
}

}  // namespace tw
