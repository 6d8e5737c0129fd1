#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tw {

enum class LogLevel { Error = 0, Warning = 1, Info = 2, Debug = 3 };

// The engine's log: one line per message on standard error, filtered by level,
// and optionally in a file.
// The level comes from TUMBLEWICK_LOG or --log-level; tests may capture lines.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Write(LogLevel level, std::string_view message);

    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Parses "error", "warning", "info" or "debug"; false for anything else.
    static bool ParseLevel(std::string_view text, LogLevel& level);
    // Reads TUMBLEWICK_LOG when it is set and valid.
    static void ApplyEnvironment();

    // Replaces the standard-error writer (nullptr restores it). Filtering still applies.
    static void SetSink(Sink sink);

    // Also writes every line at the level or at information and above, time
    // stamped, to `file` (a LogFile: the previous one kept as `<file>.1`, the
    // size bounded). False when it cannot be created.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();
};

}  // namespace tw
