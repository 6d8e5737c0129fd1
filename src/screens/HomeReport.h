#pragma once
#include <array>

// What players did on the home screen and its dialogs in this run, for the run report.
class HomeReport {
public:
    enum Counter { HomeVisits, SongsStartedFromList, GiftsClaimed, ShopPurchases, VideosWatched, kCounters };

    static void Count(Counter counter) { ++_counts[counter]; }
    static int Get(Counter counter) { return _counts[counter]; }
    // The counter's name in the report ("home_visits", ...).
    static const char* Name(Counter counter);
    static void Reset() { _counts = {}; }

private:
    static inline std::array<int, kCounters> _counts{};
};
