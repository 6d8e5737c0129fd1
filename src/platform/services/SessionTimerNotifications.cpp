/*
 * Sets reminders as systemd user timers by running command-line programs through the injected
 * runner. Connect probes for the programs, builds the object and clears what an earlier run left;
 * after that Schedule and CancelAll each turn into one or two commands run by RunNow. Units are
 * found again by their name prefix, while mScheduled knows only the ids set by this run.
 */
#include "platform/services/SessionTimerNotifications.h"

#include "platform/Log.h"

namespace tw {

namespace {
const std::string kSystemctl = "systemctl";
const std::string kNotifySend = "notify-send";

// The "*" is matched by systemctl itself, as no shell is there to expand it.
std::string Pattern(const char* suffix) { return std::string(SessionTimerNotifications::kUnitPrefix) + "*" + suffix; }

// notify-send's argument vector for one reminder; "--" keeps a text from reading as an option.
std::vector<std::string> NotifyArgs(const std::string& title, const std::string& message) {
    return {kNotifySend, "--app-name=Tumblewick", "--", title, message};
}
}  // namespace

std::unique_ptr<SessionTimerNotifications> SessionTimerNotifications::Connect(Runner run, Clock clock) {
    if (run({kSystemctl, "--user", "show", "--property=Version"}) != 0) return nullptr;
    if (run({kNotifySend, "--version"}) != 0) {
        Log::Info(
            "[SessionTimerNotifications] the session has timers but notify-send is missing; reminders show "
            "while the game runs");
        return nullptr;
    }
    // `run` is moved only here, after both probes have used it.
    std::unique_ptr<SessionTimerNotifications> timers(new SessionTimerNotifications(
        std::move(run), clock ? std::move(clock) : Clock([] { return std::time(nullptr); })));
    // The game has started: what an earlier run left pending is withdrawn, and what failed is forgotten.
    timers->CancelAll();
    // The empty suffix matches units of each type, so failed services are covered as well as
    // timers.
    timers->RunNow({kSystemctl, "--user", "reset-failed", Pattern("")}, "forget failed reminders");
    return timers;
}

std::string SessionTimerNotifications::Unit(int id) { return kUnitPrefix + std::to_string(id); }

// 90 seconds after the epoch gives "1970-01-01 00:01:30 UTC". Naming UTC keeps the timer right
// whatever the session's time zone is.
std::string SessionTimerNotifications::CalendarTime(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// A failure is logged and not returned, so callers carry on. `argv` must not be empty, because its
// first element names the program in the warning.
void SessionTimerNotifications::RunNow(const std::vector<std::string>& argv, const std::string& what) {
    if (const int status = mRun(argv); status != 0)
        Log::Warning("[SessionTimerNotifications] cannot " + what + " (" + argv.front() + " gave " +
                     std::to_string(status) + ")");
}

void SessionTimerNotifications::Schedule(int id, const std::string& title, const std::string& message,
                                         std::int64_t seconds) {
    // A reminder already due is shown at once rather than lost.
    if (seconds <= 0) return RunNow(NotifyArgs(title, message), "show reminder " + std::to_string(id));
    // One with the same id replaces the pending one.
    if (mScheduled.erase(id)) RunNow({kSystemctl, "--user", "stop", Unit(id) + ".timer"}, "replace reminder");
    // "--collect" unloads the unit even after a failure, which frees its name. The closing "--"
    // ends systemd-run's own options; the rest is the command the timer runs.
    std::vector<std::string> argv = {"systemd-run",
                                     "--user",
                                     "--quiet",
                                     "--collect",
                                     "--unit=" + Unit(id),
                                     "--on-calendar=" + CalendarTime(mClock() + static_cast<std::time_t>(seconds)),
                                     "--"};
    for (std::string& arg : NotifyArgs(title, message)) argv.push_back(std::move(arg));
    RunNow(argv, "set reminder " + std::to_string(id));
    mScheduled.insert(id);
}

void SessionTimerNotifications::CancelAll() {
    // Stopping by pattern also reaches timers of earlier runs, whose ids are not in mScheduled.
    RunNow({kSystemctl, "--user", "stop", Pattern(".timer")}, "withdraw the reminders");
    mScheduled.clear();
}

}  // namespace tw
