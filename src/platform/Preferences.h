#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace tw {

// The key-value preference store: integers, floats and strings in an SQLite file
// in the data folder. Every set is its own transaction in write-ahead-log mode with
// full sync, so a value is on disk when the call returns and a kill at any moment
// leaves the previous or the new value, never a broken file. The log is checkpointed
// every few pages and cut back to a small size, so it cannot fill a small disk.
//
// A value that cannot be written (a full disk) stays readable for the rest of the
// run and is written again with the next change; `LastWriteFailed` tells whether
// something is still waiting.
class Preferences {
public:
    // Opens (creating when needed) the store file; closes any store already open.
    // A store that fails its integrity check is kept aside as `<file>.bad` (with its
    // log) and a fresh one is made. Returns false and logs, naming the file, when no
    // store can be opened there.
    static bool Open(const std::filesystem::path& file);
    static void Close();
    static bool IsOpen();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Every set is already durable; this checkpoints the log into the main file.
    static void Save();
    // SQLite's synchronous level for the open store (0 off, 1 normal, 2 full, 3 extra), -1 with none open.
    static int SynchronousLevel();

    // Writes that failed since the store was opened.
    static int WriteFailures() { return mWriteFailures; }
    // True when the latest write left a change unwritten (kept after Close, for the exit status).
    static bool LastWriteFailed() { return mLastWriteFailed; }
    // True when the store found at open was damaged and set aside.
    static bool ReplacedDamagedStore() { return mReplacedDamaged; }
    // Forgets the changes that could not be written: reads go back to what the file holds.
    static void DiscardUnsaved();

    // Pages the log may hold before it is checkpointed, and the size it is cut back to.
    static constexpr int kCheckpointPages = 16;
    static constexpr int kJournalSizeLimit = 64 * 1024;

private:
    using Value = std::variant<int, float, std::string>;
    static bool OpenChecked(const std::filesystem::path& file, bool& damaged);
    static bool LoadCache(std::map<std::string, Value, std::less<>>& into);
    static void Changed(const std::string& key);
    // Writes the cached state of `key` (its value, or its absence) to the file.
    static bool Persist(const std::string& key);
    static bool Execute(const char* sql);

    static sqlite3* mDb;
    static std::map<std::string, Value, std::less<>> mCache;
    static std::set<std::string, std::less<>> mUnsaved;
    static int mWriteFailures;
    static bool mReplacedDamaged;
    static bool mLastWriteFailed;
};

}  // namespace tw
