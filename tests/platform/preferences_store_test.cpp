/*
 * Checks that the SQLite store behind Preferences keeps what it was given, or reports that it
 * could not, through long runs of writes, damaged files, an unusable path and a full disk.
 * Preferences is one static store that the harness has already opened, so tests close it, change
 * the files underneath and open it again. Setters return no result here; trouble shows in the
 * failure count, the flags and the captured log. The full-disk tests are skipped where the small
 * disk cannot be mounted.
 */
#include <fstream>

#include <sqlite3.h>

#include "platform/Preferences.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/SmallDisk.h"

using namespace tw;

namespace {
class StoreDurability : public EngineHarness {
protected:
    std::filesystem::path File() const { return DataDir() / "prefs.sqlite"; }

    static void Overwrite(const std::filesystem::path& file, std::streamoff offset, std::size_t count) {
        // Opening for both reading and writing keeps the existing content; output mode alone would
        // cut the file to nothing first.
        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(offset);
        const std::string garbage(count, '\xA5');
        out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
};
}  // namespace

TEST_F(StoreDurability, LogStaysSmallOverManyWrites) {
    const std::string padding(300, 'p');
    for (int i = 0; i < 600; ++i) Preferences::SetString("Key" + std::to_string(i % 50), padding + std::to_string(i));
    const auto wal = std::filesystem::path(File().string() + "-wal");
    // Looked at while the store is open, because SQLite normally removes this file when the last
    // connection closes.
    ASSERT_TRUE(std::filesystem::exists(wal));
    // A checkpoint every few pages, and the log cut back to its limit after it.
    EXPECT_LE(std::filesystem::file_size(wal), 2u * Preferences::kJournalSizeLimit);
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(File()));
    // Key49 was last written at i = 599, since 599 % 50 = 49.
    EXPECT_EQ(Preferences::GetString("Key49"), padding + "599");
}

TEST_F(StoreDurability, DamagedPagesAreSetAsideAndAFreshStoreOpened) {
    // Some 20,000 bytes of values, enough for the file to reach well past the pages damaged below.
    for (int i = 0; i < 200; ++i) Preferences::SetString("Key" + std::to_string(i), std::string(100, 'v'));
    Preferences::Close();
    // The first page stays intact, so the file still begins like a real database and the damage
    // lies further in.
    Overwrite(File(), 4096, 2 * 4096);  // pages 2 and 3
    { std::ofstream(File().string() + "-wal") << "not a log"; }
    LogCapture log;
    ASSERT_TRUE(Preferences::Open(File()));
    EXPECT_TRUE(Preferences::ReplacedDamagedStore());
    EXPECT_TRUE(std::filesystem::exists(File().string() + ".bad"));
    // The log is set aside with its database, so that the fresh store does not meet the old one's
    // log.
    EXPECT_TRUE(std::filesystem::exists(File().string() + ".bad-wal"));
    EXPECT_FALSE(Preferences::HasKey("Key0"));
    Preferences::SetInt("Gold", 5);
    EXPECT_EQ(Preferences::WriteFailures(), 0);
    EXPECT_FALSE(log.errors.empty());
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(File()));
    // The flag describes the latest open only, so a healthy reopen clears it.
    EXPECT_FALSE(Preferences::ReplacedDamagedStore());
    EXPECT_EQ(Preferences::GetInt("Gold"), 5);
}

TEST_F(StoreDurability, AFileThatIsNoStoreAtAllIsReplacedToo) {
    Preferences::Close();
    { std::ofstream(File(), std::ios::binary) << std::string(8192, 'z'); }
    ASSERT_TRUE(Preferences::Open(File()));
    EXPECT_TRUE(Preferences::ReplacedDamagedStore());
}

TEST_F(StoreDurability, AStoreThatCannotBeOpenedNamesItsFile) {
    Preferences::Close();
    const auto folder = DataDir() / "is-a-folder.sqlite";
    std::filesystem::create_directories(folder);
    LogCapture log;
    EXPECT_FALSE(Preferences::Open(folder));
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors.back().find(folder.string()), std::string::npos) << log.errors.back();
    // Failing to open is not taken as damage, so nothing is renamed.
    EXPECT_FALSE(std::filesystem::exists(folder.string() + ".bad"));
}

namespace {
// A store on a 256 KiB disk holding Gold = 10.
class StoreOnASmallDisk : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // A skip in SetUp also skips the test body, but TearDown still runs.
        if (!disk.mounted()) GTEST_SKIP() << disk.why();
        Preferences::Close();
        ASSERT_TRUE(Preferences::Open(file));
        Preferences::SetInt("Gold", 10);
        ASSERT_FALSE(Preferences::LastWriteFailed());
    }
    void TearDown() override {
        // Closed while the disk still exists: members are destroyed only after TearDown, and the
        // store's file lives on that disk.
        Preferences::Close();
        EngineHarness::TearDown();
    }
    // Must be declared before the path below, which is initialised from it.
    SmallDisk disk{256};
    const std::filesystem::path file = disk.path() / "prefs.sqlite";
};
}  // namespace

TEST_F(StoreOnASmallDisk, AFullDiskIsCountedAndRetriedAtTheNextChange) {
    Preferences::Close();
    disk.Fill();
    LogCapture log;
    // A full disk is no damage: the store opens and reads as it was.
    ASSERT_TRUE(Preferences::Open(file));
    EXPECT_FALSE(Preferences::ReplacedDamagedStore());
    EXPECT_EQ(Preferences::GetInt("Gold"), 10);
    Preferences::SetInt("Gold", 20);
    Preferences::SetInt("Level", 3);
    // Each of the two changes fails at least once; a retry of the waiting one may add to the
    // count, so this is a lower bound.
    EXPECT_GE(Preferences::WriteFailures(), 2);
    EXPECT_TRUE(Preferences::LastWriteFailed());
    EXPECT_EQ(Preferences::GetInt("Gold"), 20);  // the run goes on with what it has
    disk.Free();
    Preferences::SetInt("Sound", 1);  // the next change writes the waiting ones too
    EXPECT_FALSE(Preferences::LastWriteFailed());
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(file));
    // Read after a reopen, so the values come from the disk and not from what the run held in
    // memory.
    EXPECT_EQ(Preferences::GetInt("Gold"), 20);
    EXPECT_EQ(Preferences::GetInt("Level"), 3);
}

TEST_F(StoreOnASmallDisk, WhatCouldNotBeWrittenIsDiscardedBeforeItIsReported) {
    disk.Fill();
    LogCapture log;
    Preferences::SetInt("Gold", 99);
    Preferences::SetInt("New", 1);
    // Drops the pending changes and returns to the last values stored: Gold is 10 again and New is
    // gone. The failure flag stays set, as discarding does not make the write succeed.
    Preferences::DiscardUnsaved();
    EXPECT_EQ(Preferences::GetInt("Gold"), 10);
    EXPECT_FALSE(Preferences::HasKey("New"));
    EXPECT_TRUE(Preferences::LastWriteFailed());
    Preferences::Close();
    EXPECT_TRUE(Preferences::LastWriteFailed());  // kept for the exit status
}
