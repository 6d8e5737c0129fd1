/*
 * Keeps a running time from an anchor that pairs a known time with readings of the local and
 * monotonic clocks. Once ServerSaid has accepted an HTTP date, Now adds only monotonic time to the
 * anchor. Before that, Now follows the local clock while its jumps stay within the caller's limit,
 * and anchors again on each call. The state belongs to the game session; the anchor's first two
 * numbers also go to the preference store, so a later run can start from them.
 */
#include "playerdata/TrustedClock.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

#include "foundation/GameSession.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"

namespace {
struct Anchor {
    double trusted = 0;    // the trusted time at the anchor
    double local = 0;      // the local clock then
    double monotonic = 0;  // the monotonic clock then
};

// What the game session knows of the time.
struct ClockState {
    // A source left empty falls back to the real clock.
    TrustedClock::Sources sources;
    std::optional<Anchor> anchor;  // this run's
    bool fromServer = false;
};
ClockState& Kept() { return GameSession::Current().Part<ClockState>(); }

// Gives -1 when a character is not a digit. The caller must have checked the length, as there is
// no bounds check here.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int IndexOf(const std::array<std::string_view, 12>& names, std::string_view name, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long long>(era) * 146097 + doe - 719468;
}

// m counts from 0 here, but from 1 in DaysFromCivil.
bool ValidDay(int y, int m, int d) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d >= 1 && d <= kDays[m] + (m == 1 && leap ? 1 : 0);
}

std::optional<Anchor> Stored() {
    const std::string text = DataHelper::GetString(PrefKeys::trusted_clock, "");
    Anchor stored;
    char end = 0;
    // The %c catches trailing text: exactly two numbers give 2, while a leftover character gives 3
    // and is refused. monotonic stays 0, as an earlier run's reading cannot be compared with this
    // one's.
    if (std::sscanf(text.c_str(), "%lf %lf%c", &stored.trusted, &stored.local, &end) != 2) return std::nullopt;
    return stored;
}
}  // namespace

void TrustedClock::SetSources(Sources sources) { Kept().sources = std::move(sources); }

// Drops the sources and the anchor, but leaves the stored pair in place.
void TrustedClock::Reset() { Kept() = ClockState{}; }

double TrustedClock::Monotonic() {
    if (Kept().sources.monotonic) return Kept().sources.monotonic();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double TrustedClock::DoLocal() {
    if (Kept().sources.local) return Kept().sources.local();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::optional<double> TrustedClock::ParseHttpDate(std::string_view text) {
    // Thursday comes first so that the index equals days % 7. Only 7 of the 12 slots are names,
    // hence the count passed to IndexOf.
    static constexpr std::array<std::string_view, 12> kDays = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // "Sun, 06 Nov 1994 08:49:37 GMT"
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;
    const int weekday = IndexOf(kDays, text.substr(0, 3), 7);
    const int month = IndexOf(kMonths, text.substr(8, 3), 12);
    const int day = Digits(text, 5, 2), year = Digits(text, 12, 4);
    const int hour = Digits(text, 17, 2), minute = Digits(text, 20, 2), second = Digits(text, 23, 2);
    // Second 60 allows for a leap second. ValidDay comes last, because it uses the month as an
    // index and needs it to be 0 or more.
    if (weekday < 0 || month < 0 || day < 0 || year < 1970 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 60 || !ValidDay(year, month, day))
        return std::nullopt;
    const long long days = DaysFromCivil(year, month + 1, day);
    // For example, 6 November 1994 is day 9075, and 9075 % 7 = 3 is "Sun".
    if (days % 7 != weekday) return std::nullopt;  // 1970-01-01 was a Thursday
    return static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second);
}

bool TrustedClock::ServerSaid(std::string_view httpDate) {
    const std::optional<double> time = ParseHttpDate(httpDate);
    if (!time) return false;
    DoAnchor(*time, true);
    return true;
}

void TrustedClock::DoAnchor(double trusted, bool fromServer) {
    Kept().anchor = Anchor{trusted, DoLocal(), Monotonic()};
    // Once true, this stays true until Reset, whatever later anchors pass.
    Kept().fromServer = Kept().fromServer || fromServer;
    char text[64];
    std::snprintf(text, sizeof text, "%.3f %.3f", Kept().anchor->trusted, Kept().anchor->local);
    DataHelper::SetString(PrefKeys::trusted_clock, text);
}

DateTime TrustedClock::Now(double maxJumpSeconds) {
    const double local = DoLocal();
    const double monotonic = Monotonic();
    double trusted = local;
    if (Kept().anchor && Kept().fromServer) {
        trusted = Kept().anchor->trusted + (monotonic - Kept().anchor->monotonic);
    } else if (const std::optional<Anchor> last = Kept().anchor ? Kept().anchor : Stored()) {
        // Across a restart nothing was measured: the whole of the local step is a jump.
        const double measured = Kept().anchor ? monotonic - Kept().anchor->monotonic : 0;
        const double step = local - last->local;
        const double jump = step - measured;
        // With this run's anchor at 1000 on both clocks and 10 seconds measured, a local reading
        // of 1610 is a step of 610 and a jump of 600: a limit of 3600 gives 1610, a limit of 300
        // gives 1010. A local clock set back also gives 1010.
        trusted = last->trusted + (jump >= 0 && jump <= maxJumpSeconds ? step : measured);
    }
    // The next call measures from here, so a jump refused now is not counted again.
    if (!Kept().fromServer) DoAnchor(trusted, false);
    return DateTime::LocalFromUnix(trusted);
}
