#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A calendar date and time of day, counted in ticks of 100 nanoseconds from
// 0001-01-01 00:00:00, together with the clock it belongs to. Values compare by their
// ticks alone. The default value is the minimum date-time.
class DateTime {
public:
    enum class Kind { Unspecified, Utc, Local };
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    constexpr DateTime() = default;
    // A valid date and time (years 1 to 9999), else the minimum date-time.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, Kind kind = Kind::Unspecified);

    // The local clock's date and time now.
    static DateTime Now();
    // The local date and time of a moment given in seconds since 1970-01-01 00:00:00 UTC.
    static DateTime LocalFromUnix(double seconds);

    std::int64_t Ticks() const { return _ticks; }
    // The same clock `seconds` later (earlier when negative), kept within years 1 to 9999.
    DateTime AddSeconds(double seconds) const;
    // Seconds from `earlier` to this value (negative when this one comes first).
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(_ticks - earlier._ticks) / static_cast<double>(TicksPerSecond);
    }
    Kind GetKind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;

    // ISO 8601: date, "T", time to the second, up to seven digits of fraction without
    // trailing zeros, then the local UTC offset for a local time or "Z" for UTC.
    std::string ToIso8601() const;
    // Reads what ToIso8601 writes. A time with an offset is turned into local time; one
    // with "Z" stays UTC; one without either stays unspecified.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

private:
    constexpr DateTime(std::int64_t ticks, Kind kind) : _ticks(ticks), _kind(kind) {}
    void Civil(int& year, int& month, int& day) const;

    std::int64_t _ticks = 0;
    Kind _kind = Kind::Unspecified;
};
