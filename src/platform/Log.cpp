/*
 * Sends each message to two outputs with separate filters. Write offers it to gFile first, then
 * applies gLevel and hands what passes to gSink, or to standard error when no sink is set. Level,
 * sink and file are shared by the whole process, and Prefix supplies both the printed level names
 * and the words ParseLevel accepts.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/LogFile.h"

namespace tw {
namespace {
LogLevel gLevel = LogLevel::Warning;
Log::Sink gSink;
LogFile gFile;

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Error: return "error";
    case LogLevel::Warning: return "warning";
    case LogLevel::Info: return "info";
    case LogLevel::Debug: return "debug";
    }
    return "log";
}
// The file keeps information lines even when standard error shows fewer.
bool KeptInFile(LogLevel level) {
    // Higher numbers are more detailed: at Warning the bound is max(1, 2) = 2, so Info is kept and
    // Debug is not; at Debug it is 3.
    return static_cast<int>(level) <= std::max(static_cast<int>(gLevel), static_cast<int>(LogLevel::Info));
}

std::string FileLine(LogLevel level, std::string_view message) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(stamp) + " " + Prefix(level) + ": " + std::string(message);
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (gFile.IsOpen() && KeptInFile(level)) gFile.WriteLine(FileLine(level, message));
    if (static_cast<int>(level) > static_cast<int>(gLevel)) return;
    if (gSink) {
        gSink(level, message);
        return;
    }
    // The precision bounds the read, as a string_view need not end in a null.
    std::fprintf(stderr, "tumblewick %s: %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void Log::SetLevel(LogLevel level) { gLevel = level; }
LogLevel Log::Level() { return gLevel; }
void Log::SetSink(Sink sink) { gSink = std::move(sink); }

bool Log::OpenFile(const std::filesystem::path& file) { return gFile.Open(file); }
void Log::CloseFile() { gFile.Close(); }

bool Log::ParseLevel(std::string_view text, LogLevel& level) {
    // Matching is exact and case-sensitive, and level stays untouched when nothing matches.
    for (LogLevel candidate : {LogLevel::Error, LogLevel::Warning, LogLevel::Info, LogLevel::Debug}) {
        if (text == Prefix(candidate)) {
            level = candidate;
            return true;
        }
    }
    return false;
}

void Log::ApplyEnvironment() {
    const char* value = std::getenv("TUMBLEWICK_LOG");
    LogLevel level;
    if (value && ParseLevel(value, level)) SetLevel(level);
}

}  // namespace tw
