#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/services/LocalNotifications.h"

namespace tw {

// The reminders of a desktop with a user session manager: each one a timer of the
// session (systemd-run --user --on-calendar) that calls notify-send when it falls due,
// so it reaches a player who closed the game. The units carry our prefix, so the game
// can withdraw its own (systemctl --user stop) when it starts and when it comes back.
// Every program is run with an argument vector, never through a shell.
class SessionTimerNotifications final : public LocalNotifications {
public:
    // Runs a program and waits: its exit status (0 is success).
    using Runner = std::function<int(const std::vector<std::string>& argv)>;
    using Clock = std::function<std::time_t()>;
    static constexpr char kUnitPrefix[] = "tumblewick-reminder-";

    // The session's timers when a user session manager answers and notify-send is there
    // (what was left pending by an earlier run withdrawn); else nothing, and nothing more
    // is run. `clock` defaults to the system clock.
    static std::unique_ptr<SessionTimerNotifications> Connect(Runner run, Clock clock = {});

    void Schedule(int id, const std::string& title, const std::string& message, std::int64_t seconds) override;
    void CancelAll() override;
    void Poll() override {}

    // The unit of reminder `id`, and the calendar time (UTC) a timer is set for.
    static std::string Unit(int id);
    static std::string CalendarTime(std::time_t when);

private:
    SessionTimerNotifications(Runner run, Clock clock) : mRun(std::move(run)), mClock(std::move(clock)) {}
    void RunNow(const std::vector<std::string>& argv, const std::string& what);

    Runner mRun;
    Clock mClock;
    std::set<int> mScheduled;  // ids with a timer set by this run
};

}  // namespace tw
