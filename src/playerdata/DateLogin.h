#pragma once
#include <cstdint>

#include "playerdata/DateTime.h"
#include "playerdata/JsonFields.h"

// When the save file was last written, by the local clock.
class DateLogin {
public:
    std::int32_t dayLogin = 0;    // 1 to 31
    std::int32_t monthLogin = 0;  // 1 to 12
    std::int32_t yearLogin = 0;
    std::int64_t timeoff = 0;  // whole seconds from 0001-01-01 00:00:00 to that moment

    // Takes the date and the elapsed seconds from a local date-time.
    void Stamp(const DateTime& now);

    static const JsonFields<DateLogin>& Fields();
};
