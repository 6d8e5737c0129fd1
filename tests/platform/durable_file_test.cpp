// Whole-file replacement: the new bytes or the old file, never a part, with the
// failed step named.
#include <fcntl.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/DurableFile.h"
#include "support/EngineHarness.h"

namespace {
namespace fs = std::filesystem;

// Files in the harness's fresh data folder.
class DurableFileTest : public EngineHarness {
protected:
    // A file that cannot be opened reads as an empty string, so a test that expects empty content
    // has to check separately that the file exists.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
}  // namespace

TEST_F(DurableFileTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
    const fs::path file = DataDir() / "list.json";
    ASSERT_TRUE(tw::DurableFile::Replace(file, "first version"));
    EXPECT_EQ(Read(file), "first version");
    ASSERT_TRUE(tw::DurableFile::Replace(file, "two"));
    EXPECT_EQ(Read(file), "two");
    ASSERT_TRUE(tw::DurableFile::Replace(file, ""));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_FALSE(fs::exists(DataDir() / "list.json.tmp"));
}

// Each case works in its own subfolder, named after the case. A folder at the temporary's path
// makes open fail, a folder at the target's path lets the temporary be written but makes rename
// fail, and a missing parent folder is not created, so open finds no place for the file.
TEST_F(DurableFileTest, AFailedStepIsNamedAndWhatWasThereStays) {
    const struct {
        const char* name;
        const char* folderInTheWay;  // made first, holding a file "inside"; none: "save.json" holds "old"
        const char* target;
        const char* step;
        int error;
    } cases[] = {
        {"no temporary file", "save.json.tmp", "save.json", "open", EISDIR},
        {"a folder in the way", "save.json", "save.json", "rename", EISDIR},
        {"no such folder", nullptr, "missing/save.json", "open", ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = DataDir() / c.name;
        fs::create_directories(dir);
        // The file that must survive: inside the blocking folder when there is one, otherwise an
        // older save.json beside the missing folder.
        const fs::path kept = c.folderInTheWay ? dir / c.folderInTheWay / "inside" : dir / "save.json";
        if (c.folderInTheWay) fs::create_directories(kept.parent_path());
        std::ofstream(kept) << "old";

        const tw::DurableFile::Result result = tw::DurableFile::Replace(dir / c.target, "new");
        EXPECT_FALSE(result);
        ASSERT_NE(result.failedStep, nullptr);
        EXPECT_STREQ(result.failedStep, c.step);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.Reason(), std::string(c.step) + ": " + std::strerror(c.error));
        EXPECT_EQ(Read(kept), "old");
        // Only the first case may end with this path present, since there it is the folder the
        // test made. After the failed rename the temporary must have been removed.
        EXPECT_EQ(fs::exists(dir / "save.json.tmp"), std::string(c.name) == "no temporary file");
    }
}

namespace {
// Every call a replace makes, with the descriptor's file ("file" or "folder") in place of its number.
std::vector<std::string> gCalls;
// The system may hand out a closed descriptor's number again, so each open overwrites the entry
// and the folder can take over the number the file had.
std::map<int, std::string> gOpened;
// The replacement lambdas capture nothing, so the real calls they forward to and the records they
// share are globals.
tw::DurableFile::SystemCalls gReal;
}  // namespace

// Syncing the file before the rename keeps a power loss from leaving the final name on incomplete
// bytes; syncing the folder afterwards makes the rename itself last.
TEST_F(DurableFileTest, TheFileIsSyncedBeforeItsRenameAndTheFolderAfter) {
    tw::DurableFile::SystemCalls& system = tw::DurableFile::System();
    // Copied before any call is replaced; taken later, the copy would hold the recording versions,
    // which would then call themselves.
    gReal = system;
    gCalls.clear();
    gOpened.clear();
    system.open = [](const char* path, int flags, unsigned mode) {
        const int fd = gReal.open(path, flags, mode);
        gOpened[fd] = (flags & O_DIRECTORY) ? "folder" : "file";
        gCalls.push_back("open " + gOpened[fd]);
        return fd;
    };
    system.write = [](int fd, const void* bytes, unsigned long size) {
        gCalls.push_back("write " + gOpened[fd]);
        return gReal.write(fd, bytes, size);
    };
    system.fsync = [](int fd) {
        gCalls.push_back("fsync " + gOpened[fd]);
        return gReal.fsync(fd);
    };
    system.close = [](int fd) {
        gCalls.push_back("close " + gOpened[fd]);
        return gReal.close(fd);
    };
    system.rename = [](const char* from, const char* to) {
        gCalls.push_back("rename");
        return gReal.rename(from, to);
    };
    const bool replaced = static_cast<bool>(tw::DurableFile::Replace(DataDir() / "list.json", "bytes"));
    // Restored before the checks, so nothing after the replace is recorded.
    system = gReal;
    EXPECT_TRUE(replaced);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"open file", "write file", "fsync file", "close file", "rename",
                                                "open folder", "fsync folder", "close folder"}));
    EXPECT_EQ(Read(DataDir() / "list.json"), "bytes");
}
