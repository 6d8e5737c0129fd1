#pragma once
#include <string>
#include <vector>

#include "platform/Log.h"

// Collects the lines logged while it lives: the errors, and every line of any level.
// Collects the error and warning lines logged while it lives.
class LogCapture {
public:
    LogCapture() {
        tw::Log::SetSink([this](tw::LogLevel level, std::string_view line) {
            if (level == tw::LogLevel::Error) errors.emplace_back(line);
            lines.emplace_back(line);
            if (level == tw::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    ~LogCapture() { tw::Log::SetSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;
    std::vector<std::string> lines;
    std::vector<std::string> warnings;
};
