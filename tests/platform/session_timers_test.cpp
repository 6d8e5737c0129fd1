// Reminders as timers of the desktop's session: the programs run for scheduling and
// withdrawal, seen through a runner that records their argument vectors.
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/services/SessionTimerNotifications.h"

namespace {
using Args = std::vector<std::string>;

// Plays the part of the system: the two flags decide how the opening questions are answered, and
// ran keeps the argument vectors in call order.
struct Session {
    bool managerAnswers = true;
    bool notifySendThere = true;
    std::vector<Args> ran;

    // The returned function points back to this Session, which must therefore outlive the object
    // that Connect returns.
    tw::SessionTimerNotifications::Runner Runner() {
        return [this](const Args& argv) {
            ran.push_back(argv);
            // Element 1 is "--user", so the verb is element 2. The program name is tested first,
            // which keeps at(2) away from shorter vectors of other programs.
            if (argv.front() == "systemctl" && argv.at(2) == "show") return managerAnswers ? 0 : 1;
            if (argv.front() == "notify-send" && argv.at(1) == "--version") return notifySendThere ? 0 : 127;
            return 0;
        };
    }
};

constexpr std::time_t kNow = 1'800'000'000;  // 2027-01-15 08:00:00 UTC
// systemctl matches the star against unit names itself, so one call stops the timers of all
// reminders.
const Args kWithdraw = {"systemctl", "--user", "stop", "tumblewick-reminder-*.timer"};

// The first "--" ends the options of systemd-run and the second those of notify-send, so a message
// that starts with a dash is still read as text.
Args Timer(const std::string& unit, const std::string& when, const std::string& message) {
    return {"systemd-run", "--user",         "--quiet",
            "--collect",   "--unit=" + unit, "--on-calendar=" + when,
            "--",          "notify-send",    "--app-name=Tumblewick",
            "--",          "Tumblewick",     message};
}
}  // namespace

TEST(SessionTimers, WithoutASessionManagerOrNotifySendNothingIsScheduledOrWithdrawn) {
    for (const bool managerAnswers : {false, true}) {
        // notify-send is missing in both rounds. Without a manager the first answer already
        // settles it, so one program runs; with one, the second question is asked as well.
        Session session{managerAnswers, false, {}};
        EXPECT_EQ(tw::SessionTimerNotifications::Connect(session.Runner(), [] { return kNow; }), nullptr);
        ASSERT_EQ(session.ran.size(), managerAnswers ? 2u : 1u) << "only the questions are asked";
        EXPECT_EQ(session.ran.front(), (Args{"systemctl", "--user", "show", "--property=Version"}));
    }
}

TEST(SessionTimers, StartWithdrawsOurUnitsAndEachReminderIsATimerCallingNotifySend) {
    Session session;
    auto timers = tw::SessionTimerNotifications::Connect(session.Runner(), [] { return kNow; });
    ASSERT_NE(timers, nullptr);
    EXPECT_EQ(session.ran, (std::vector<Args>{{"systemctl", "--user", "show", "--property=Version"},
                                              {"notify-send", "--version"},
                                              kWithdraw,
                                              {"systemctl", "--user", "reset-failed", "tumblewick-reminder-*"}}));
    // Drops the start-up calls, so the comparison below holds the scheduling calls alone.
    session.ran.clear();

    // A text that a shell would read as commands stays one argument.
    const std::string message = "Come back; $(rm -rf ~) `id` 'quoted' \"too\"";
    // The delay is in seconds from kNow: 08:00 plus 3600 is 09:00, and 86400 lands on the same
    // hour of the next day.
    timers->Schedule(1, "Tumblewick", message, 3600);
    timers->Schedule(2, "Tumblewick", "Later", 86400);
    // The old timer has to be stopped before the new one is made, because both use the same unit
    // name.
    timers->Schedule(1, "Tumblewick", "Again", 7200);  // replaces reminder 1
    timers->Schedule(3, "Tumblewick", "Now", 0);       // already due: shown at once
    timers->CancelAll();
    EXPECT_EQ(session.ran, (std::vector<Args>{Timer("tumblewick-reminder-1", "2027-01-15 09:00:00 UTC", message),
                                              Timer("tumblewick-reminder-2", "2027-01-16 08:00:00 UTC", "Later"),
                                              {"systemctl", "--user", "stop", "tumblewick-reminder-1.timer"},
                                              Timer("tumblewick-reminder-1", "2027-01-15 10:00:00 UTC", "Again"),
                                              {"notify-send", "--app-name=Tumblewick", "--", "Tumblewick", "Now"},
                                              kWithdraw}));
}

// The runner the game gives it: the program's own exit status, -1 when it cannot start.
TEST(SessionTimers, TheGamesRunnerGivesTheExitStatusOfTheProgram) {
    EXPECT_EQ(tw::Device::RunAndWait({"true"}), 0);
    // After -c and its command, sh takes the next argument as $0 and does not run it. Joined into
    // one command line, the text after the semicolon would end with 4 instead.
    EXPECT_EQ(tw::Device::RunAndWait({"sh", "-c", "exit 3", "ignored; exit 4"}), 3);
    // A shell would report 127 here; -1 keeps a failed start apart from a program's own status.
    EXPECT_EQ(tw::Device::RunAndWait({"tumblewick-no-such-program"}), -1);
    EXPECT_EQ(tw::Device::RunAndWait({}), -1);
}
