#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

// Whole-file writes that a crash cannot leave half done.
class DurableFile {
public:
    // What a replace came to: true, or the step that failed with the system's error code.
    struct Result {
        const char* failedStep = nullptr;  // "open", "write", "fsync", "close" or "rename"
        int error = 0;
        explicit operator bool() const { return failedStep == nullptr; }
        // "<step>: <the system's message>", for a log line.
        std::string Reason() const;
    };

    // Writes `content` to `file` + ".tmp", flushes it to the disk, renames it over `file`
    // and flushes the folder, so a crash leaves either the old or the new file. A failed
    // step removes the temporary file and leaves `file` as it was.
    // The new file has `mode` (0600: its owner's only).
    static Result Replace(const std::filesystem::path& file, std::string_view content, unsigned mode = 0644);

    // The system calls a replace makes, in one place so that a test can see which are
    // made and in what order (each forwards to the system's own by default).
    struct SystemCalls {
        int (*open)(const char* path, int flags, unsigned mode);
        long (*write)(int fd, const void* bytes, unsigned long size);
        int (*fsync)(int fd);
        int (*close)(int fd);
        int (*rename)(const char* from, const char* to);
    };
    static SystemCalls& System();
};

}  // namespace tw
