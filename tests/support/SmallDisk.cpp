/*
 * Mounts a size-limited tmpfs on its own temporary folder, and uses up or gives back its space
 * through one filler file.
 */
#include "support/SmallDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

SmallDisk::SmallDisk(int kibibytes) {
    mPath = std::filesystem::temp_directory_path() / ("tumblewick-small-disk-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(mPath);
    const std::string options = "size=" + std::to_string(kibibytes) + "k";
    if (::mount("tmpfs", mPath.c_str(), "tmpfs", 0, options.c_str()) == 0)
        mMounted = true;
    else
        mWhy = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
}

SmallDisk::~SmallDisk() {
    // A lazy unmount works even while files on the disk are still open.
    if (mMounted) ::umount2(mPath.c_str(), MNT_DETACH);
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

// Needs mounted() to be true, or the filler grows on the ordinary temporary disk.
void SmallDisk::Fill() {
    const int fd = ::open((mPath / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::vector<char> block(4096, 'x');
    // When 4096 bytes no longer fit, 2048 are tried, and so on down to single bytes, so no small
    // gap remains.
    for (std::size_t size = block.size(); size > 0; size /= 2)
        while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {}
    ::close(fd);
}

void SmallDisk::Free() {
    std::error_code ec;
    std::filesystem::remove(mPath / "filler", ec);
}
