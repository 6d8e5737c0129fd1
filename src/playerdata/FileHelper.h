#pragma once
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and writes in the writable data folder. A path is relative to that
// folder unless isAbsolutePath is set. Contents are byte strings.
class FileHelper {
public:
    // The data folder + the directory separator + relativeFilePath.
    static std::string GetWritablePath(const std::string& relativeFilePath);

    // Writes the bytes in place of any old file and returns the path written. The bytes
    // go to a temporary file beside it, are flushed to the disk and then renamed over the
    // old file, so a crash at any moment leaves the old or the new file, never a part.
    // Nothing is written, and nothing returned, for an empty path, empty bytes or a
    // failed write (which is logged).
    static std::optional<std::string> SaveFile(std::string_view bytes, const std::string& filePath,
                                               bool isAbsolutePath = false);
    // The file's bytes; nothing for an empty path or a file that does not exist.
    static std::optional<std::string> LoadFile(const std::string& filePath, bool isAbsolutePath = false);

    // The text forms. Only the empty password is supported (the text is stored as its
    // UTF-8 bytes); any other password is refused with a logged error.
    static std::optional<std::string> SaveFileWithPassword(const std::string& content, const std::string& filePath,
                                                           const std::string& password, bool isAbsolutePath = false);
    static std::optional<std::string> LoadFileWithPassword(const std::string& filePath, const std::string& password,
                                                           bool isAbsolutePath = false);

    static void DeleteFile(const std::string& filePath, bool isAbsolutePath = false);
    static void CheckAndCreateDirectory(const std::string& path);

private:
    static std::string Resolve(const std::string& filePath, bool isAbsolutePath);
};
