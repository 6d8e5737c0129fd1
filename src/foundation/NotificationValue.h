#pragma once
#include <cstdint>
#include <string>

// One reminder to schedule: its text and how long from now it is due.
struct NotificationValue {
    std::string text;
    std::int64_t delaySeconds = 0;
    bool isRepeat = false;
};
