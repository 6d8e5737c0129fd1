#pragma once
#include <functional>
#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace tw {
class Text;
}
class DateTime;

// The wait in front of a timed reward (the home screen's video, the free gem gift):
// how long is left and how it reads, and the routine that counts it down.
class RewardCountdown {
public:
    // "m:ss" under an hour (125 -> "2:05"), "h:mm:ss" from an hour (3725 ->
    // "1:02:05"); the hours are not wrapped at a day.
    static std::string Text(long long seconds);
    // The time a reward locked for `delayMinutes` is timed by (TrustedClock): a clock set
    // forward hands out nothing.
    static DateTime Now(int delayMinutes);
    // Seconds until `availableAt`, never more than one lock of `delayMinutes`: a clock
    // set back cannot keep a reward locked for days.
    static double Remaining(const DateTime& availableAt, int delayMinutes);
    // Shows the time left on `label` and takes one second off every real second; at
    // the end runs `onEnd`. Like any routine it stops with the object it runs on.
    static tw::Routine Run(tw::Ref<tw::Text> label, double seconds, std::function<void()> onEnd);
};
