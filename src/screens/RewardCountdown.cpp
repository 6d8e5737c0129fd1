/*
 * Formats, measures and counts down the wait for a timed reward. Remaining gives the seconds left
 * by the clock that Now chooses, and Run shows them through Text until they are used up.
 */
#include "screens/RewardCountdown.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/Text.h"
#include "playerdata/DateTime.h"
#include "playerdata/TrustedClock.h"

std::string RewardCountdown::Text(long long seconds) {
    seconds = std::max(0LL, seconds);
    // 59 gives "0:59", 90000 gives "25:00:00", and a negative count reads "0:00".
    const long long hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    char text[32];
    if (hours == 0)
        std::snprintf(text, sizeof text, "%lld:%02lld", minutes, rest);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, rest);
    return text;
}

DateTime RewardCountdown::Now(int delayMinutes) { return TrustedClock::Now(std::max(0, delayMinutes) * 60.0); }

double RewardCountdown::Remaining(const DateTime& availableAt, int delayMinutes) {
    const double left = availableAt.SecondsSince(Now(delayMinutes));
    // With a 30-minute lock, two days left become 1800 seconds; a time already past stays
    // negative.
    return std::min(left, std::max(0, delayMinutes) * 60.0);
}

tw::Routine RewardCountdown::Run(tw::Ref<tw::Text> label, double seconds, std::function<void()> onEnd) {
    // From 2.5 the label reads 0:02, 0:01, 0:00, then onEnd runs; zero or less runs it without
    // waiting.
    while (seconds > 0) {
        if (label) label->SetText(Text(static_cast<long long>(seconds)));
        seconds -= 1;
        co_await tw::WaitForSecondsRealtime{1.0f};
    }
    if (onEnd) onEnd();
}
