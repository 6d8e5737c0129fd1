// A change is told kept only once a copy that started after it ended well; a refused
// copy leaves it failed (and counted) until a later copy keeps it. On the desktop every
// durable write is kept when it returns.
#include <gtest/gtest.h>

#include "platform/DurableFile.h"
#include "platform/Preferences.h"
#include "platform/StorageSync.h"
#include "support/EngineHarness.h"

TEST(StorageSync, AChangeIsKeptOnlyByACopyThatStartedAfterIt) {
    tw::CopyLedger ledger;
    EXPECT_TRUE(ledger.Now().Kept());  // nothing changed yet
    ledger.Changed();
    const std::uint32_t first = ledger.BeginCopy();  // covers the first change
    ledger.Changed();                                // made while that copy runs
    const tw::CopyLedger::Mark both = ledger.Now();
    EXPECT_FALSE(both.Settled());
    ledger.EndCopy(first, true);
    EXPECT_FALSE(both.Settled()) << "the second change came after the copy began";
    const std::uint32_t second = ledger.BeginCopy();
    ledger.EndCopy(second, true);
    EXPECT_TRUE(both.Kept());
    EXPECT_FALSE(both.Failed());
    EXPECT_EQ(ledger.Failures(), 0);
}

TEST(StorageSync, ARefusedCopyFailsItsChangesUntilALaterCopyKeepsThem) {
    tw::CopyLedger ledger;
    ledger.Changed();
    const tw::CopyLedger::Mark kept = ledger.Now();
    ledger.EndCopy(ledger.BeginCopy(), true);
    ledger.Changed();
    const tw::CopyLedger::Mark refused = ledger.Now();
    ledger.EndCopy(ledger.BeginCopy(), false);
    EXPECT_TRUE(kept.Kept()) << "a refusal does not take back what an earlier copy kept";
    EXPECT_FALSE(refused.Kept());
    EXPECT_TRUE(refused.Failed());
    EXPECT_TRUE(refused.Settled());
    EXPECT_EQ(ledger.Failures(), 1);
    // An older copy answering late changes nothing.
    ledger.EndCopy(0, true);
    EXPECT_TRUE(refused.Failed());
    ledger.EndCopy(ledger.BeginCopy(), true);  // room again
    EXPECT_TRUE(refused.Kept());
    EXPECT_FALSE(refused.Failed());
    EXPECT_EQ(ledger.Failures(), 1);
}

using StorageSyncOnTheDesktop = EngineHarness;

TEST_F(StorageSyncOnTheDesktop, DurableWritesAreKeptWhenTheyReturn) {
    const int failures = tw::StorageSync::Failures();
    const tw::CopyLedger& ledger = tw::StorageSync::Ledger();
    std::uint32_t changes = ledger.BeginCopy();
    ASSERT_TRUE(tw::DurableFile::Replace(DataDir() / "save.json", "{}"));
    EXPECT_GT(ledger.BeginCopy(), changes) << "the write is counted, so the browser would copy it";
    EXPECT_TRUE(tw::StorageSync::Now().Kept());
    changes = ledger.BeginCopy();
    ASSERT_TRUE(tw::Preferences::IsOpen());
    tw::Preferences::SetInt("gems", 5);
    EXPECT_GT(ledger.BeginCopy(), changes);
    EXPECT_TRUE(tw::StorageSync::Now().Kept());
    EXPECT_EQ(tw::StorageSync::Failures(), failures);
}
