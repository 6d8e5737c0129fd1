/*
 * Checks how TrustedClock reads the dates servers send, and that the free gift's wait cannot be
 * cut short by moving the local clock. Clocks supplies both time sources, so a test lets time pass
 * by adding seconds to a field. The HttpDate tests use the clock alone; GiftClock opens the popup
 * on the home screen, claims the gift and asks Free() again after each move.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "config/DataManager.h"
#include "home_scene_fixture.h"
#include "playerdata/TrustedClock.h"
#include "screens/PopupFreeGift.h"
#include "screens/Scenes.h"

// The free gift against a player who sets the device's clock forward.
namespace {
// The two clocks the game reads, moved by hand.
struct Clocks {
    double monotonic = 5000;
    double local = 1'798'000'000;  // late December 2026
    void Use() {
        // The sources read the fields through this, so a change counts at once, and the object
        // must not move or end while the clock may still ask it.
        TrustedClock::SetSources({[this] { return monotonic; }, [this] { return local; }});
    }
};

// About ten days ahead of the local clock above, so the two times cannot be mistaken for each
// other.
constexpr char kServerDate[] = "Sat, 02 Jan 2027 04:00:00 GMT";

TEST(HttpDate, OnlyTheFixedFormReads) {
    EXPECT_EQ(TrustedClock::ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777.0);
    EXPECT_EQ(TrustedClock::ParseHttpDate("Thu, 29 Feb 2024 23:59:59 GMT"), 1709251199.0);
    // 29 February 2023 would roll over to 1 March, which was a Wednesday, so the weekday alone
    // does not give it away: the day has to be checked against the length of the month.
    for (const char* bad : {
             "Sunday, 06-Nov-94 08:49:37 GMT",  // the obsolete forms
             "Sun Nov  6 08:49:37 1994",
             "Mon, 06 Nov 1994 08:49:37 GMT",  // not that weekday
             "Sun, 06 Nov 1994 08:49:37 UTC",
             "Sun, 06 nov 1994 08:49:37 GMT",
             "Sun, 06 Nov 1994 24:00:00 GMT",
             "Wed, 29 Feb 2023 12:00:00 GMT",
             "Sun,  6 Nov 1994 08:49:37 GMT",
             "Sun, 06 Nov 1994 08:49:37 GMT ",
             "Thu, 01 Jan 1970 00:00:0x GMT",
             "",
         })
        EXPECT_FALSE(TrustedClock::ParseHttpDate(bad)) << bad;
}

TEST(HttpDate, ABadHeaderLeavesTheTimeAsItWas) {
    Clocks clocks;
    clocks.Use();
    EXPECT_TRUE(TrustedClock::ServerSaid(kServerDate));
    const DateTime before = TrustedClock::Now(1800);
    EXPECT_FALSE(TrustedClock::ServerSaid("Sat, 02 Jan 2027 09:00:00 CET"));
    EXPECT_FALSE(TrustedClock::ServerSaid("Sat, 02 Jan 2037 04:00:00 GMT"));  // not that weekday
    EXPECT_EQ(TrustedClock::Now(1800), before);
    // Neither clock has moved since the header was accepted, so the time is still exactly the
    // server's.
    EXPECT_EQ(before, DateTime::LocalFromUnix(*TrustedClock::ParseHttpDate(kServerDate)));
}

class GiftClock : public HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        // In place before the home screen and the popup open, so that they read these clocks from
        // the start.
        clocks.Use();
        Scenes::Current() = SceneName::Home;
        EnterHome();
        PopupFreeGift::Show();
        StepSeconds(1);
    }
    PopupFreeGift& Gift() { return *PopupFreeGift::Instance(); }
    // The gift as the popup shows it when opened again.
    bool Free() {
        // SetData works out canCollect afresh; without it the answer would date from the last time
        // the popup was filled.
        Gift().SetData();
        return Gift().canCollect;
    }
    // TimeDelay is in minutes, the clocks in seconds.
    static double Delay() { return Data().TimeDelay() * 60.0; }
    Clocks clocks;
};

TEST_F(GiftClock, OnlineTheServersTimeWins) {
    ASSERT_TRUE(TrustedClock::ServerSaid(kServerDate));
    ASSERT_TRUE(Free());
    Gift().OnClaimGem();
    clocks.local += 3600;
    EXPECT_FALSE(Free()) << "a clock an hour forward";
    // Five seconds short of the delay, then five past it. Only the monotonic clock moves, so the
    // wait is measured on that one.
    clocks.monotonic += Delay() - 5;
    EXPECT_FALSE(Free());
    clocks.monotonic += 10;
    EXPECT_TRUE(Free()) << "the delay has passed";
}

TEST_F(GiftClock, OfflineAJumpForwardIsNotCounted) {
    ASSERT_TRUE(Free());
    Gift().OnClaimGem();
    clocks.local += 3600;
    EXPECT_FALSE(Free()) << "a clock an hour forward";
    // The game started again, the clock an hour further on.
    TrustedClock::Reset();
    // Reset stands for the restart, and the hand-moved sources are put in again after it.
    clocks.Use();
    clocks.local += 3600;
    EXPECT_FALSE(Free()) << "a clock an hour forward across a restart";
    clocks.local += Delay() / 2;  // a short step of the local clock still counts
    EXPECT_FALSE(Free());
    // The two halves make the delay plus five seconds. The two jumps of an hour add nothing, or
    // the gift would have come earlier.
    clocks.local += Delay() / 2 + 5;
    clocks.monotonic += Delay() / 2 + 5;
    EXPECT_TRUE(Free()) << "the delay has passed on the local clock";
}
}  // namespace
