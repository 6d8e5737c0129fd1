#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "playerdata/DateTime.h"

// The time that the free gifts and the video rewards are timed by, so that setting the
// device's clock forward hands out nothing.
//
// Online, the content server states its time (the HTTP Date of its answers): from the
// last such answer the time goes on by the monotonic clock, whatever the local clock
// says. Offline, the local clock is followed from the last trusted time, except that a
// jump forward of more than the reward's delay beyond what the monotonic clock measured
// (any jump, across a restart) is not counted, and the time never goes back. The last
// trusted time and the local clock's reading then are kept in the preference store
// ("trusted_clock"), so a restart continues from them.
class TrustedClock {
public:
    // Seconds since 1970 (UTC): a monotonic clock and the local wall clock.
    struct Sources {
        std::function<double()> monotonic;
        std::function<double()> local;
    };
    // Replaces the clocks read (tests); an empty member keeps the system's.
    static void SetSources(Sources sources);

    // The server's HTTP Date, taken only in its one fixed form ("Sun, 06 Nov 1994
    // 08:49:37 GMT"); anything else is ignored. True when taken.
    static bool ServerSaid(std::string_view httpDate);
    // Seconds since 1970 (UTC) of an HTTP date in the fixed form, weekday checked.
    static std::optional<double> ParseHttpDate(std::string_view text);

    // Now as a local date and time; `maxJumpSeconds` is the delay of the reward asked about.
    static DateTime Now(double maxJumpSeconds);

    // Forgets this run's trusted time and the replaced clocks (the stored one stays).
    static void Reset();

private:
    static double Monotonic();
    static double DoLocal();
    // Takes `trusted` as the time at this moment and stores it with the local reading.
    static void DoAnchor(double trusted, bool fromServer);
};
