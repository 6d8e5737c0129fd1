#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace tw {

// The log as a file a player can attach to a bug report: opening it keeps the
// previous run's file as `<name>.1` (replacing an older one) and starts empty;
// every line is flushed as written, and the file stops growing at its limit
// with a last line saying so.
class LogFile {
public:
    static constexpr std::uintmax_t kDefaultLimit = 1024 * 1024;

    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile() { Close(); }

    // False when the file cannot be created.
    bool Open(const std::filesystem::path& file, std::uintmax_t limit = kDefaultLimit);
    void Close();
    bool IsOpen() const { return mFile != nullptr; }
    // Appends one line (a newline is added) unless the limit is reached.
    void WriteLine(std::string_view line);

private:
    std::FILE* mFile = nullptr;
    std::uintmax_t mLimit = 0;
    std::uintmax_t mWritten = 0;
    bool mFull = false;
};

}  // namespace tw
