#pragma once
#include <array>

#include "foundation/GameSession.h"

// What players did on the home screen and its dialogs in this game session, for the run report.
class HomeReport {
public:
    enum Counter { HomeVisits, SongsStartedFromList, GiftsClaimed, ShopPurchases, VideosWatched, kCounters };

    static void Count(Counter counter) { ++Counts()[counter]; }
    static int Get(Counter counter) { return Counts()[counter]; }
    // The counter's name in the report ("home_visits", ...).
    static const char* Name(Counter counter);

private:
    // The game session's counts.
    struct Counted {
        std::array<int, kCounters> counts{};
    };
    static std::array<int, kCounters>& Counts() { return GameSession::Current().Part<Counted>().counts; }
};
