#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>

struct sqlite3;

namespace tw {

// The key-value preference store: integers, floats and strings in an SQLite file
// in the data folder. Every set is its own transaction in write-ahead-log mode with
// full sync, so a value is on disk when the call returns and a kill at any moment
// leaves the previous or the new value, never a broken file.
class Preferences {
public:
    // Opens (creating when needed) the store file; closes any store already open.
    // Returns false and logs when the file cannot be opened.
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

private:
    using Value = std::variant<int, float, std::string>;
    static void Store(const std::string& key, const Value& value);
    static bool Execute(const char* sql);

    static sqlite3* mDb;
    static std::map<std::string, Value, std::less<>> mCache;
};

}  // namespace tw
