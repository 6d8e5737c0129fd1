// The desktop's reminders: kept in the data folder across runs, shown when due (at
// once when already due), and kept and logged once when no notification service
// takes them.
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {
class DesktopReminders : public EngineHarness {
protected:
    std::unique_ptr<tw::DesktopNotifications> Service(bool serviceRunning) {
        return std::make_unique<tw::DesktopNotifications>(
            DataDir() / tw::DesktopNotifications::kFileName,
            [this, serviceRunning](const std::string& title, const std::string& message) {
                if (serviceRunning) shown.push_back(title + ": " + message);
                return serviceRunning;
            },
            [this] { return now; });
    }
    std::time_t now = 1'800'000'000;
    std::vector<std::string> shown;
};
}  // namespace

TEST_F(DesktopReminders, RemindersOutliveTheGameAndShowWhenDue) {
    Service(true)->Schedule(1, "Tumblewick", "Come back", 3600);
    auto later = Service(true);
    ASSERT_EQ(later->Pending().size(), 1u);
    EXPECT_EQ(later->Pending().front().due, now + 3600);
    later->Poll();
    EXPECT_TRUE(shown.empty());
    now += 3600;
    later->CancelAll();  // coming back after it fell due: shown first, then nothing left
    EXPECT_EQ(shown, std::vector<std::string>{"Tumblewick: Come back"});
    EXPECT_TRUE(Service(true)->Pending().empty());
}

TEST_F(DesktopReminders, AReminderAlreadyDueIsShownAtOnce) {
    auto service = Service(true);
    service->Schedule(2, "Tumblewick", "Now", -30);
    EXPECT_EQ(shown, std::vector<std::string>{"Tumblewick: Now"});
    EXPECT_TRUE(service->Pending().empty());
}

TEST_F(DesktopReminders, WithoutANotificationServiceADueReminderIsKeptAndLoggedOnce) {
    tw::Log::SetLevel(tw::LogLevel::Info);
    LogCapture log;
    auto service = Service(false);
    service->Schedule(3, "Tumblewick", "Later", 0);
    service->Schedule(4, "Tumblewick", "Also later", 0);  // looks at every due reminder again
    EXPECT_EQ(service->Pending().size(), 2u);
    EXPECT_EQ(
        std::count_if(log.lines.begin(), log.lines.end(),
                      [](const std::string& line) { return line.find("reminder 3 is due") != std::string::npos; }),
        1);
    EXPECT_EQ(Service(false)->Pending().size(), 2u);
    tw::Log::SetLevel(tw::LogLevel::Warning);
}
