// A long bot run keeps playing levels all through: a bot stuck anywhere (a dialog it
// cannot answer, a button it keeps tapping out of reach) stops the levels, and the
// report's longest stretch without a level won or lost grows with the rest of the run.
#include <gtest/gtest.h>

#include "config/DataManager.h"
#include "platform/Engine.h"
#include "support/EngineHarness.h"
#include "support/GameRun.h"

namespace {
// Longer than any level the bot plays, with the home visit and the dialogs around it.
constexpr double kLongestQuietSeconds = 240;

class SteadyRun : public EngineHarness {};

// The player starts rich, so each home visit buys the cheapest ball in the shop until
// the ones left are on the strip's far end; 20 minutes of game time reach that.
TEST_F(SteadyRun, ARichPlayerKeepsFinishingLevelsThroughTwentyMinutes) {
    Data().SetGold(50000);
    tw::Engine::Shutdown();  // the run opens the store itself
    const GameRun run =
        GameRun::Simulate(DataDir(), "--autoplay --seed 1 --seconds 1200 --content-url http://127.0.0.1:9");
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_GE(run.report["shop_purchases"].get<int>(), 3) << "the run went through the shop";
    EXPECT_GE(run.report["home_visits"].get<int>(), 8);
    EXPECT_LE(run.report["longest_seconds_without_a_level_end"].get<double>(), kLongestQuietSeconds)
        << run.report["levels"].size() << " levels, " << run.report["home_visits"] << " home visits";
}
}  // namespace
