#pragma once
#include <filesystem>
#include <string>

namespace tw {

// Whole-file writes that a crash cannot leave half done.
class DurableFile {
public:
    // Writes `content` to a temporary file beside `file`, flushes it to the disk and
    // renames it over `file`, so a crash leaves either the old or the new file.
    static bool Replace(const std::filesystem::path& file, const std::string& content);
};

}  // namespace tw
