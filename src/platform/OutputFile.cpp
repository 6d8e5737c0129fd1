/*
 * Writes a whole buffer to a path and returns the failed step as text, choosing between writing
 * straight into a special file and replacing a regular one by rename.
 */
#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tw {

namespace {
// Reads errno, so it has to run before any clean-up call such as close, which may change it.
std::string Failed(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// Every byte to `fd`, flushed to the disk when `sync` is set, then the close: "" or the
// step that failed. Closes `fd` in any case.
std::string WriteAllAndClose(int fd, std::string_view bytes, bool sync) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = ENOSPC;
            std::string why = Failed("write");
            ::close(fd);
            return why;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    if (sync && ::fsync(fd) != 0) {
        std::string why = Failed("fsync");
        ::close(fd);
        return why;
    }
    if (::close(fd) != 0) return Failed("close");
    return "";
}
}  // namespace

std::string OutputFile::Write(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // Opened without O_CREAT, so nothing new appears here; no fsync follows, since pipes and
        // many devices refuse it.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return Failed("open");
        return WriteAllAndClose(fd, bytes, false);
    }
    // The same folder means the same file system, which rename needs to replace the file in one
    // step.
    std::string temporary = file.string() + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Failed("open");
    std::string why;
    // mkostemp makes the file readable by its owner alone, so the usual mode is set.
    if (::fchmod(fd, 0644) != 0) {
        why = Failed("chmod");
        ::close(fd);
    } else {
        why = WriteAllAndClose(fd, bytes, true);
    }
    if (why.empty() && std::rename(temporary.c_str(), file.c_str()) != 0) why = Failed("rename");
    if (!why.empty()) ::unlink(temporary.c_str());
    return why;
}

}  // namespace tw
