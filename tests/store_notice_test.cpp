/*
 * Checks that store trouble reaches the player as a toast, and just once. Each test opens a store,
 * installs the notice, steps a frame and reads the toast. It then shows a different toast, which
 * must still be there two seconds later, so a repeated notice would overwrite it and fail the
 * test.
 */
#include <fstream>

#include "platform/Preferences.h"
#include "platform/ui/Text.h"
#include "screens/StoreNotice.h"
#include "screens/Toast.h"
#include "support/GameUiFixture.h"
#include "support/LogCapture.h"
#include "support/SmallDisk.h"

using namespace tw;

namespace {
class StoreNotices : public GameUiFixture {
protected:
    std::string Shown() const {
        Toast* toast = Toast::Instance();
        return toast && toast->txtContent ? toast->txtContent->text() : "";
    }
};
}  // namespace

TEST_F(StoreNotices, ADamagedStoreIsToldOnce) {
    const auto file = DataDir() / "damaged.sqlite";
    { std::ofstream(file, std::ios::binary) << std::string(8192, 'z'); }
    LogCapture log;
    ASSERT_TRUE(Preferences::Open(file));
    StoreNotice::Install();
    Step();
    EXPECT_EQ(Shown(), StoreNotice::kStoreReset);
    Toast::Show("something else");
    StepSeconds(2);
    EXPECT_EQ(Shown(), "something else");  // not shown again
}

TEST_F(StoreNotices, AWriteThatFailsIsToldOnce) {
    SmallDisk disk(256);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    ASSERT_TRUE(Preferences::Open(disk.path() / "prefs.sqlite"));
    StoreNotice::Install();
    Step();
    EXPECT_EQ(Shown(), "");  // nothing to tell
    disk.Fill();
    LogCapture log;
    Preferences::SetInt("Gold", 1);
    Step();
    EXPECT_EQ(Shown(), StoreNotice::kCannotSave);
    Toast::Show("something else");
    // A second failing write, made after the toast was replaced, gives the notice a fresh reason
    // to come back.
    Preferences::SetInt("Gold", 2);
    StepSeconds(2);
    EXPECT_EQ(Shown(), "something else");
    Preferences::Close();
}
