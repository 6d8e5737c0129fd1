#include <gtest/gtest.h>

#include "app/FrameStats.h"

TEST(FrameStats, QuantilesAreReadWithinABinOfTheTruth) {
    FrameStats stats;
    for (int i = 1; i <= 10000; ++i) stats.Add(i * 0.01);  // 0.01 .. 100 ms
    EXPECT_EQ(stats.Count(), 10000u);
    EXPECT_NEAR(stats.Quantile(0.5), 50.0, 50.0 * 0.01);
    EXPECT_NEAR(stats.Quantile(0.99), 99.0, 99.0 * 0.01);
    EXPECT_NEAR(stats.Quantile(0.0), 0.01, 0.01 * 0.01);
    EXPECT_DOUBLE_EQ(stats.Max(), 100.0);
}

TEST(FrameStats, EdgesAndEmpty) {
    FrameStats stats;
    EXPECT_EQ(stats.Quantile(0.5), 0.0);
    EXPECT_EQ(stats.Max(), 0.0);
    stats.Add(0.25);
    EXPECT_DOUBLE_EQ(stats.Quantile(0.5), 0.25);  // one value: no bin error
    stats.Add(0.0);
    stats.Add(1e9);  // beyond the last bin: still counted, the maximum exact
    EXPECT_NEAR(stats.Quantile(0.0), 0.0, 2 * FrameStats::kLowestMs);
    EXPECT_DOUBLE_EQ(stats.Max(), 1e9);
    EXPECT_GT(stats.Quantile(1.0), 1e4);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of bytes allocated and not yet freed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

// Ten hours of frames at 60 a second take no more memory than the first.
TEST(FrameStats, MemoryStaysTheSameHoweverManyFrames) {
    FrameStats stats;
    stats.Add(1.0);
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    for (int frame = 0; frame < 36000 * 60; ++frame) stats.Add(0.2 + (frame % 97) * 0.01);
    EXPECT_EQ(__sanitizer_get_current_allocated_bytes(), before);
    EXPECT_EQ(stats.Count(), 36000u * 60 + 1);
}
#endif
