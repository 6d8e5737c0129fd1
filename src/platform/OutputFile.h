#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

// A file the player names for the game to write (a screenshot, a run report), written
// so that a failure is never taken for success. A regular file (or none) is written to
// a temporary file beside it, every write and the close checked, and renamed over it
// only then; anything else in its place (a device such as /dev/stdout or /dev/full, a
// pipe, a link) is written straight into and never replaced. On failure nothing is
// left behind: the temporary file is removed and a regular file stays as it was.
class OutputFile {
public:
    // "" when written, else why not (for a log line).
    static std::string Write(const std::filesystem::path& file, std::string_view bytes);
};

}  // namespace tw
