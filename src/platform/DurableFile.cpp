/*
 * Replaces a whole file through a temporary one beside it, stopping at the first step that fails
 * and reporting that step with its errno. StorageSync hears of the change only after the rename
 * has succeeded.
 */
#include "platform/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/StorageSync.h"

namespace tw {

std::string DurableFile::Result::Reason() const {
    return failedStep ? std::string(failedStep) + ": " + std::strerror(error) : std::string();
}

// The one table is handed out by reference, so an entry changed by a caller stays in force for
// later replaces until it is put back.
DurableFile::SystemCalls& DurableFile::System() {
    static SystemCalls calls{
        [](const char* path, int flags, unsigned mode) { return ::open(path, flags, static_cast<mode_t>(mode)); },
        [](int fd, const void* bytes, unsigned long size) { return static_cast<long>(::write(fd, bytes, size)); },
        &::fsync, &::close, &std::rename};
    return calls;
}

DurableFile::Result DurableFile::Replace(const std::filesystem::path& file, std::string_view content, unsigned mode) {
    // The same folder keeps the rename within one file system, which it needs. The name is fixed,
    // so two replaces of one file must not overlap.
    const std::filesystem::path temporary = file.string() + ".tmp";
    const SystemCalls& os = System();
    int fd = -1;
    const auto fail = [&](const char* step) {
        // errno is copied first, because close() and unlink() may overwrite it.
        const Result failed{step, errno};
        if (fd >= 0) os.close(fd);
        ::unlink(temporary.c_str());
        return failed;
    };
    // A link left in the temporary file's place is not followed (and is removed).
    fd = os.open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return fail("open");
    // A write may take fewer bytes than asked: after 6 of 10, the next starts at offset 6 and asks
    // for 4. An interrupted write is repeated, and 0 counts as a failure so the loop cannot spin.
    // Empty content skips the loop and gives an empty file.
    for (std::size_t written = 0; written < content.size();) {
        const long n = os.write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("write");
        written += static_cast<std::size_t>(n);
    }
    if (os.fsync(fd) != 0) return fail("fsync");
    const int closed = os.close(fd);
    // Cleared before the result is checked, or fail() would close the same descriptor number
    // twice.
    fd = -1;
    if (closed != 0) return fail("close");
    if (os.rename(temporary.c_str(), file.c_str()) != 0) return fail("rename");
    // Make the rename itself durable.
    const std::filesystem::path folder = file.parent_path();
    // The new file is already in place here, so a folder that cannot be opened or flushed does not
    // fail the replace. A bare file name has an empty parent, hence ".".
    if (const int dir = os.open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        dir >= 0) {
        os.fsync(dir);
        os.close(dir);
    }
    StorageSync::Changed();
    return {};
}

}  // namespace tw
