#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

// The data folder's own files (the save, the log, the analytics lines, the install id,
// the reminders, the settings), opened without following a symbolic link in the last part
// of the name: a link or anything but a regular file put in the place of one is refused,
// never read, appended to or written through.
class DataFolderFile {
public:
    struct Contents {
        enum class State { Missing, Read, Refused };
        State state = State::Missing;
        std::string bytes;
        std::string error;  // why it was refused (a symbolic link, a read error), for a log line
        bool Ok() const { return state == State::Read; }
    };
    // The whole file: Missing when there is none, Refused when it cannot be read whole or
    // holds more than `maxBytes` (when that is not negative; reading stops there).
    static Contents Read(const std::filesystem::path& file, std::int64_t maxBytes = -1);
    // Appends `bytes`, creating the file (0644) when missing; false with `error` set.
    static bool Append(const std::filesystem::path& file, std::string_view bytes, std::string& error);
    // Opens the file to write from its start (created, or emptied), for a stream of writes
    // such as the log: the descriptor, or -1 with `error` set.
    static int OpenForWriting(const std::filesystem::path& file, std::string& error);
    // True when `file` is a symbolic link (dangling ones too).
    static bool IsLink(const std::filesystem::path& file);
};

}  // namespace tw
