/*
 * Converts between tick counts, calendar dates, local wall-clock time and ISO 8601 text. Dates
 * pass through a day number counted from 1970-01-01, which kEpochDays shifts to the tick origin at
 * year 1. Years, months and days given by callers or read from text go through CivilTicks, which
 * refuses invalid ones. Local values hold wall-clock ticks with the UTC offset already added; the
 * offset itself is not stored and is worked out again when text is written.
 */
#include "playerdata/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {
constexpr std::int64_t kTicksPerDay = 86'400 * DateTime::TicksPerSecond;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and back.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so the leap day falls at the end; January and February go to
    // the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of that year with 1 March as 0: the formula gives 31 for 1 April and 61 for 1 May.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01, so that date yields 0; an
    // era is 400 years, or 146097 days.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the final day of an
    // era: 146096 gives 145999 / 365 = 399, where 146000 would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

constexpr std::int64_t kEpochDays = DaysFromCivil(1, 1, 1);
constexpr std::int64_t kUnixEpochTicks = -kEpochDays * kTicksPerDay;
constexpr std::int64_t kMaxTicks = (DaysFromCivil(10000, 1, 1) - kEpochDays) * kTicksPerDay - 1;

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Rounds down where / rounds towards zero, so that a moment one tick before 1970 falls in second
// -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The local clock's offset from UTC, in seconds, at a moment given in UTC ticks.
long OffsetAtUtc(std::int64_t utcTicks) {
    const std::time_t seconds =
        static_cast<std::time_t>(FloorDiv(utcTicks - kUnixEpochTicks, DateTime::TicksPerSecond));
    std::tm local{};
    // A failed lookup counts as UTC. tm_gmtoff is in seconds east of UTC and includes daylight
    // saving.
    if (!localtime_r(&seconds, &local)) return 0;
    return local.tm_gmtoff;
}

// The offset in force at a local wall-clock time.
long OffsetAtLocal(std::int64_t localTicks) {
    // The offset at the wall time read as UTC is right except within a few hours of a
    // change; one correction step settles it.
    const long guess = OffsetAtUtc(localTicks);
    return OffsetAtUtc(localTicks - guess * DateTime::TicksPerSecond);
}

// The ticks of a valid date and time of years 1 to 9999.
std::optional<std::int64_t> CivilTicks(int year, int month, int day, int hour, int minute, int second) {
    // The month is checked before DaysInMonth uses it as an array index, so the order of these
    // tests matters.
    const bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
                       second >= 0 && second < 60;
    if (!valid) return std::nullopt;
    return (DaysFromCivil(year, month, day) - kEpochDays) * kTicksPerDay +
           (hour * 3600LL + minute * 60LL + second) * DateTime::TicksPerSecond;
}

bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}
}  // namespace

// An invalid date such as 30 February becomes tick 0 but keeps the kind it was given.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, Kind kind)
    : _ticks(CivilTicks(year, month, day, hour, minute, second).value_or(0)), _kind(kind) {}

DateTime DateTime::AddSeconds(double seconds) const {
    const double ticks = static_cast<double>(_ticks) + seconds * static_cast<double>(TicksPerSecond);
    // The clamp comes before the cast because converting a double outside the int64 range is
    // undefined.
    const double clamped = std::clamp(ticks, 0.0, static_cast<double>(kMaxTicks));
    return DateTime(static_cast<std::int64_t>(clamped), _kind);
}

DateTime DateTime::Now() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    const std::int64_t utc =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count() +
        kUnixEpochTicks;
    return DateTime(utc + OffsetAtUtc(utc) * TicksPerSecond, Kind::Local);
}

DateTime DateTime::LocalFromUnix(double seconds) {
    const double ticks = seconds * static_cast<double>(TicksPerSecond) + static_cast<double>(kUnixEpochTicks);
    const auto utc = static_cast<std::int64_t>(std::clamp(ticks, 0.0, static_cast<double>(kMaxTicks)));
    // The UTC ticks are labelled local only for a moment; AddSeconds then moves them by the offset
    // and clamps again.
    return DateTime(utc, Kind::Local).AddSeconds(static_cast<double>(OffsetAtUtc(utc)));
}

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(_ticks / kTicksPerDay + kEpochDays, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

std::string DateTime::ToIso8601() const {
    int year, month, day;
    Civil(year, month, day);
    const std::int64_t inDay = _ticks % kTicksPerDay;
    const std::int64_t seconds = inDay / TicksPerSecond;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day,
                  static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
    std::string out = text;
    if (std::int64_t fraction = inDay % TicksPerSecond; fraction != 0) {
        std::snprintf(text, sizeof text, ".%07lld", static_cast<long long>(fraction));
        std::string digits = text;
        // 5,000,000 ticks print as ".5000000" and are cut to ".5"; the fraction is not 0, so a
        // digit other than 0 is found.
        out += digits.substr(0, digits.find_last_not_of('0') + 1);
    }
    if (_kind == Kind::Utc) return out + "Z";
    if (_kind == Kind::Local) {
        const long offset = OffsetAtLocal(_ticks);
        const long magnitude = offset < 0 ? -offset : offset;
        // The sign is printed apart from the size, since -1800 seconds has 0 whole hours and would
        // lose its minus: it gives "-00:30".
        std::snprintf(text, sizeof text, "%c%02ld:%02ld", offset < 0 ? '-' : '+', magnitude / 3600,
                      magnitude / 60 % 60);
        out += text;
    }
    return out;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    int year, month, day, hour, minute, second;
    // ReadDigits checks its own bounds; the length test must come before the fixed positions are
    // indexed.
    if (!ReadDigits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !ReadDigits(text, 5, 2, month) ||
        text[7] != '-' || !ReadDigits(text, 8, 2, day) || text[10] != 'T' || !ReadDigits(text, 11, 2, hour) ||
        text[13] != ':' || !ReadDigits(text, 14, 2, minute) || text[16] != ':' || !ReadDigits(text, 17, 2, second))
        return std::nullopt;
    const std::optional<std::int64_t> civil = CivilTicks(year, month, day, hour, minute, second);
    if (!civil) return std::nullopt;
    std::int64_t ticks = *civil;
    std::size_t at = 19;
    if (at < text.size() && text[at] == '.') {
        std::int64_t fraction = 0;
        std::size_t digits = 0;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits)
            fraction = fraction * 10 + (text[at] - '0');
        if (digits == 0 || digits > 7) return std::nullopt;
        // Scales to ticks: ".25" is read as 25 with two digits and becomes 2,500,000.
        for (; digits < 7; ++digits) fraction *= 10;
        ticks += fraction;
    }
    const std::string_view zone = text.substr(at);
    if (zone.empty()) return DateTime(ticks, Kind::Unspecified);
    if (zone == "Z") return DateTime(ticks, Kind::Utc);
    int offsetHours, offsetMinutes;
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !ReadDigits(zone, 1, 2, offsetHours) ||
        zone[3] != ':' || !ReadDigits(zone, 4, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59)
        return std::nullopt;
    const std::int64_t offset = (offsetHours * 3600LL + offsetMinutes * 60LL) * (zone[0] == '-' ? -1 : 1);
    // The offset in the text may differ from the device's. "2024-01-01T00:00:00+02:00" is 22:00
    // UTC the day before, and becomes 23:00 where the local offset is one hour.
    const std::int64_t utc = ticks - offset * TicksPerSecond;
    const std::int64_t local = utc + OffsetAtUtc(utc) * TicksPerSecond;
    // Near the ends of the range, the change of offset can push a valid date outside it.
    if (local < 0 || local > kMaxTicks) return std::nullopt;
    return DateTime(local, Kind::Local);
}
