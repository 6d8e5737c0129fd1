#include <gtest/gtest.h>

#include "support/GameRun.h"
#include "support/SmallDisk.h"

// A whole run on a 256 KiB data folder: the store's log must not fill it, and when
// something else has, what the report calls earned is what the store kept.
TEST(FullDisk, ASmallDataFolderKeepsEveryGemTheReportShows) {
    SmallDisk disk(256);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const auto data = disk.path() / "data";

    const GameRun first = GameRun::Simulate(data, "--autoplay --seed 3 --seconds 300");
    ASSERT_TRUE(first.report.is_object());
    EXPECT_EQ(first.exitStatus, 0);
    EXPECT_EQ(first.report["store_write_failures"], 0);
    // Gems held, and those the bot spent on balls at home.
    const int earned = first.report["gems"].get<int>() + first.report.value("gems_in_balls", 0);
    EXPECT_GT(earned, 0);
    EXPECT_EQ(GameRun::StoredGems(data), earned);

    disk.Fill();
    const GameRun full = GameRun::Simulate(data, "--autoplay --seed 4 --seconds 60");
    ASSERT_TRUE(full.report.is_object());
    EXPECT_EQ(full.exitStatus, 6);  // the last write failed
    EXPECT_GT(full.report["store_write_failures"].get<int>(), 0);
    EXPECT_GT(full.report["gems_rewarded"].get<int>(), 0);
    EXPECT_EQ(full.report["gems"].get<int>() + full.report.value("gems_in_balls", 0), earned);  // nothing more kept

    disk.Free();
    EXPECT_EQ(GameRun::StoredGems(data), earned);
}
