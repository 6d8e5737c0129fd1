// A screenshot or report that cannot be written whole exits 1 and leaves nothing
// behind, and a device in the named place is written into, never replaced.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/SmallDisk.h"

namespace fs = std::filesystem;

namespace {
// Bare names without the folder, so a listing can be compared with a literal or with an earlier
// listing.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}
}  // namespace

TEST(OutputFiles, AFailedWriteExitsOneAndLeavesNothingBehind) {
    SmallDisk disk(256);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const fs::path dir = fs::temp_directory_path() / ("tumblewick-output-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    // A device of its own that is always full, like /dev/full.
    const fs::path full = dir / "out" / "full";
    // Making a device node needs a privilege that ordinary accounts and many containers lack, so a
    // refusal skips the test.
    if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "mknod is refused here";
    // Filled before the cases run, so the game finds no room for the two files it is told to write
    // there.
    disk.Fill();
    const struct Case {
        const char* flag;
        fs::path file;
    } cases[] = {
        {"--screenshot", full},
        {"--report", full},
        {"--screenshot", disk.path() / "shot.png"},
        {"--report", disk.path() / "r.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " + c.file.string());
        // Listed anew for each case, so a partial or temporary file left on the full disk shows up
        // as a difference.
        const std::vector<std::string> diskBefore = Entries(disk.path());
        const int status = ChildProcess::Run({TW_GAME_BINARY, "--headless", "--frames", "3", "--data-dir",
                                              (dir / "data").string(), c.flag, c.file.string()},
                                             dir / "stderr", 60000);
        EXPECT_EQ(status, 1);
        struct stat info = {};
        ASSERT_EQ(::stat(full.c_str(), &info), 0);
        // A writer that renames a finished temporary file over its target would leave a regular
        // file here instead of the device.
        EXPECT_TRUE(S_ISCHR(info.st_mode));
        EXPECT_EQ(Entries(dir / "out"), std::vector<std::string>{"full"});
        EXPECT_EQ(Entries(disk.path()), diskBefore);
    }
    fs::remove_all(dir);
}
