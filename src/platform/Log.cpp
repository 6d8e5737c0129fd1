#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>

namespace tw {
namespace {
LogLevel gLevel = LogLevel::Warning;
Log::Sink gSink;

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Error: return "error";
    case LogLevel::Warning: return "warning";
    case LogLevel::Info: return "info";
    case LogLevel::Debug: return "debug";
    }
    return "log";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (static_cast<int>(level) > static_cast<int>(gLevel)) return;
    if (gSink) {
        gSink(level, message);
        return;
    }
    std::fprintf(stderr, "tumblewick %s: %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void Log::SetLevel(LogLevel level) { gLevel = level; }
LogLevel Log::Level() { return gLevel; }
void Log::SetSink(Sink sink) { gSink = std::move(sink); }

bool Log::ParseLevel(std::string_view text, LogLevel& level) {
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
