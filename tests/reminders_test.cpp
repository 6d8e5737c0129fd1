// The reminders of a player who is away: four at 20:00 local time, scheduled when
// the game goes to the background and withdrawn on return.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/services/RecordingNotifications.h"
#include "platform/services/ServiceBackends.h"
#include "play/GameManager.h"
#include "play/Notifications.h"
#include "support/EngineHarness.h"

namespace {
// Local time in a zone without summer time, for exact day lengths.
class FixedZone {
public:
    // The old value is copied before setenv runs, because the pointer from getenv may not stay
    // valid after the environment changes. tzset then makes the C library take up the new zone.
    FixedZone() {
        const char* old = std::getenv("TZ");
        if (old) mOld = old;
        mHad = old != nullptr;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // Puts the previous zone back, or removes TZ if there was none, so later tests in this process
    // see the environment they started with.
    ~FixedZone() {
        if (mHad)
            ::setenv("TZ", mOld.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::string mOld;
    // Tells an unset TZ from an empty one, since mOld is empty in both cases.
    bool mHad = false;
};

// Turns a local date into a timestamp. mktime normalises days past the end of the month, so 40
// March becomes 9 April, and callers can simply add days.
std::time_t At(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    // tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out for itself whether summer time applies.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

class Reminders : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // Ownership moves to the backends; the fixture keeps only a pointer for reading what was
        // recorded.
        service = &tw::ServiceBackends::Install(std::make_unique<tw::RecordingNotifications>());
    }
    // The GameManager is created first so that it exists before the Notifications component does;
    // passing false leaves it out.
    Notifications* PlaceManagers(bool withGameManager = true) {
        if (withGameManager) tw::GameObject::Create("GameManager")->AddComponent<GameManager>();
        return tw::GameObject::Create("Notifications")->AddComponent<Notifications>();
    }
    tw::RecordingNotifications* service = nullptr;
};
}  // namespace

TEST_F(Reminders, FourAreDueAtEightInTheEveningOnDaysOneSevenFifteenAndThirty) {
    // Has to come before the first At call, as the timestamps and the 20:00 target are both worked
    // out in local time.
    const FixedZone zone;
    Notifications* notifications = PlaceManagers();
    const struct {
        int hour, minute, second;
        std::int64_t firstDelay;
        // From 20:00:00 onward the whole set moves one day later. At 19:59:59 the first is due in
        // 86401 s, at 20:00:00 in 48 hours, and at 21:00:00 in 47 hours.
        int extraDays;
    } cases[] = {
        {19, 59, 59, 24 * 3600 + 1, 0},
        {20, 0, 0, 48 * 3600, 1},
        {21, 0, 0, 47 * 3600, 1},
    };
    for (const auto& c : cases) {
        const std::time_t now = At(2026, 3, 10, c.hour, c.minute, c.second);
        notifications->CheckNotificationAt(now);
        ASSERT_EQ(service->scheduled.size(), 4u);
        EXPECT_EQ(service->scheduled[0].seconds, c.firstDelay) << c.hour << ":" << c.minute;
        const int days[] = {1, 7, 15, 30};
        const char* texts[] = {Notifications::TEXT_DAY_1, Notifications::TEXT_DAY_7, Notifications::TEXT_DAY_15,
                               Notifications::TEXT_DAY_30};
        for (int i = 0; i < 4; ++i) {
            const auto& reminder = service->scheduled[static_cast<std::size_t>(i)];
            EXPECT_EQ(reminder.id, i + 1);
            EXPECT_EQ(reminder.title, "Tumblewick");
            EXPECT_EQ(reminder.message, texts[i]);
            // The day may run past March: from the 10th, 30 days plus one extra gives 41, which is
            // 10 April.
            EXPECT_EQ(now + reminder.seconds, At(2026, 3, 10 + days[i] + c.extraDays, 20, 0, 0)) << "day " << days[i];
        }
        // Regaining focus empties the list, so the next case again starts from nothing and must
        // end with exactly four.
        tw::Engine::ApplicationFocus(true);
        EXPECT_TRUE(service->scheduled.empty());
    }
}

TEST_F(Reminders, GoingAwaySchedulesOnceAndComingBackWithdraws) {
    PlaceManagers();
    // Leaving raises both focus loss and pause, and the pair must yield one set of four, not
    // eight.
    tw::Engine::ApplicationFocus(false);
    tw::Engine::ApplicationPause(true);
    ASSERT_EQ(service->scheduled.size(), 4u);
    // Read after scheduling, so a due time can come out a second late. Checking hour and minute
    // but not seconds allows for that.
    const std::time_t now = std::time(nullptr);
    for (const auto& reminder : service->scheduled) {
        const std::time_t due = now + reminder.seconds;
        std::tm local{};
        localtime_r(&due, &local);
        EXPECT_EQ(local.tm_hour, 20);
        EXPECT_EQ(local.tm_min, 0);
        EXPECT_GT(reminder.seconds, 0);
    }
    tw::Engine::ApplicationPause(false);
    tw::Engine::ApplicationFocus(true);
    EXPECT_TRUE(service->scheduled.empty());
    EXPECT_EQ(service->cancels, 2);

    // Away again, and at quit: a fresh set with the same ids.
    tw::Engine::ApplicationQuit();
    ASSERT_EQ(service->scheduled.size(), 4u);
    EXPECT_EQ(service->scheduled.front().id, 1);
    EXPECT_EQ(service->scheduled.back().id, 4);
}

TEST_F(Reminders, NothingIsScheduledBeforeTheGamesManagerExists) {
    // The Notifications component is present and only the GameManager is absent, so the empty list
    // is down to the absent manager.
    PlaceManagers(false);
    tw::Engine::ApplicationFocus(false);
    EXPECT_TRUE(service->scheduled.empty());
}
