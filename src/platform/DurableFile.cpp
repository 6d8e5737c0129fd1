/*
 * Replaces a file by way of a temporary sibling, so readers of the real name never meet partial
 * content. Each step up to the rename runs only if the one before succeeded. One shared lambda
 * turns a failure into cleanup and a result.
 */
#include "platform/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tw {

std::string DurableFile::Result::Reason() const {
    return failedStep ? std::string(failedStep) + ": " + std::strerror(error) : std::string();
}

DurableFile::Result DurableFile::Replace(const std::filesystem::path& file, std::string_view content) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    int fd = -1;
    const auto fail = [&](const char* step) {
        // errno is copied first because close and unlink may overwrite it.
        const Result failed{step, errno};
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return failed;
    };
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open");
    for (std::size_t written = 0; written < content.size();) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        // Interrupted before anything was written, so the same offset is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("write");
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("fsync");
    const int closed = ::close(fd);
    // Linux releases the descriptor even when close reports an error, so fail must not close it
    // again.
    fd = -1;
    if (closed != 0) return fail("close");
    if (std::rename(temporary.c_str(), file.c_str()) != 0) return fail("rename");
    // Make the rename itself durable.
    const std::filesystem::path folder = file.parent_path();
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace tw
