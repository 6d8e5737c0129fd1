/*
 * Writes log lines to a file started afresh on each Open, which moves the old one aside and works
 * out the byte budget that WriteLine then spends.
 */
#include "platform/LogFile.h"

#include <unistd.h>

#include "platform/DataFolderFile.h"

namespace tw {
namespace {
constexpr std::string_view kFullNote = "(the log reached its size limit; later lines are not kept)";
}  // namespace

bool LogFile::Open(const std::filesystem::path& file, std::uintmax_t limit) {
    Close();
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        std::filesystem::path previous = file;
        previous += ".1";
        std::filesystem::rename(file, previous, ec);
    }
    std::string error;
    const int fd = DataFolderFile::OpenForWriting(file, error);
    mFile = fd < 0 ? nullptr : ::fdopen(fd, "w");
    if (fd >= 0 && !mFile) ::close(fd);
    // The closing note and its newline are taken off the limit first, so the note still fits once
    // the lines have used up the rest. A limit too small for it gives 0, and the first line
    // becomes the note.
    mLimit = limit > kFullNote.size() + 1 ? limit - kFullNote.size() - 1 : 0;
    mWritten = 0;
    mFull = false;
    return mFile != nullptr;
}

void LogFile::Close() {
    if (mFile) std::fclose(mFile);
    mFile = nullptr;
}

void LogFile::WriteLine(std::string_view line) {
    if (!mFile || mFull) return;
    if (mWritten + line.size() + 1 > mLimit) {
        mFull = true;
        line = kFullNote;
    }
    std::fwrite(line.data(), 1, line.size(), mFile);
    std::fputc('\n', mFile);
    std::fflush(mFile);
    mWritten += line.size() + 1;
}

}  // namespace tw
