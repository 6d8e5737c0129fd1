/*
 * Reads, appends to and opens files, accepting only regular ones and refusing a symbolic link as
 * the last part of the path. Read, Append and OpenForWriting all open through OpenRegular. The
 * first two close the descriptor on every return after a successful open, while OpenForWriting
 * hands it to the caller to close. Failures come back as text, not exceptions.
 */
#include "platform/DataFolderFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tw {

namespace {
// With O_NOFOLLOW, opening a link fails with ELOOP, whose usual message would not name the cause
// plainly.
std::string Why(int error) { return error == ELOOP ? "it is a symbolic link" : std::strerror(error); }

// Opens without following a final link, and only a regular file (a FIFO does not block
// the open): the descriptor, or -1 with `error` set (and `missing` when there is no file).
int OpenRegular(const std::filesystem::path& file, int flags, std::string& error, bool* missing = nullptr) {
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (missing) *missing = errno == ENOENT;
        error = Why(errno);
        return -1;
    }
    struct stat info = {};
    // The kind is asked of the open descriptor, not the path, so the answer is about the very file
    // that will be used.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "it is not a regular file";
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}
}  // namespace

DataFolderFile::Contents DataFolderFile::Read(const std::filesystem::path& file, std::int64_t maxBytes) {
    Contents contents;
    bool missing = false;
    const int fd = OpenRegular(file, O_RDONLY, contents.error, &missing);
    if (fd < 0) {
        contents.state = missing ? Contents::State::Missing : Contents::State::Refused;
        // A missing file is a state of its own rather than a failure, so it carries no error text.
        if (missing) contents.error.clear();
        return contents;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            contents.state = Contents::State::Refused;
            contents.error = std::strerror(errno);
            contents.bytes.clear();
            ::close(fd);
            return contents;
        }
        if (got == 0) break;
        contents.bytes.append(buffer, static_cast<std::size_t>(got));
        // Counting while reading also holds for a file that grows meanwhile. With a limit of 100,
        // 100 bytes pass and 101 are refused with nothing kept; a negative limit means none.
        if (maxBytes >= 0 && static_cast<std::int64_t>(contents.bytes.size()) > maxBytes) {
            contents.state = Contents::State::Refused;
            contents.error = "it is longer than " + std::to_string(maxBytes) + " bytes";
            contents.bytes.clear();
            ::close(fd);
            return contents;
        }
    }
    ::close(fd);
    contents.state = Contents::State::Read;
    return contents;
}

bool DataFolderFile::Append(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    const int fd = OpenRegular(file, O_WRONLY | O_CREAT | O_APPEND, error);
    if (fd < 0) return false;
    // A write may take only part of the bytes, so the rest is tried again. After a failure, what
    // was already written stays in the file. Empty input still creates the file.
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            error = put < 0 ? std::strerror(errno) : "nothing was written";
            ::close(fd);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    // Some file systems report a failed write only at close, so its result counts.
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// An existing file is emptied by the open itself, before the caller writes anything.
int DataFolderFile::OpenForWriting(const std::filesystem::path& file, std::string& error) {
    return OpenRegular(file, O_WRONLY | O_CREAT | O_TRUNC, error);
}

bool DataFolderFile::IsLink(const std::filesystem::path& file) {
    std::error_code ec;
    // symlink_status looks at the link itself, not its target; a path that is missing or cannot be
    // read gives false.
    return std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec));
}

}  // namespace tw
