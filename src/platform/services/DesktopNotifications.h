#pragma once
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "platform/services/LocalNotifications.h"

namespace tw {

// The desktop's reminders: kept in a file of the data folder (so they outlive the
// game), shown through the desktop's notification service when one falls due while
// the game runs, including at the next start. When no service takes it, a due
// reminder is logged once and kept for a later try.
class DesktopNotifications final : public LocalNotifications {
public:
    using Show = std::function<bool(const std::string& title, const std::string& message)>;
    using Clock = std::function<std::time_t()>;
    static constexpr char kFileName[] = "reminders.json";

    // `show` defaults to the desktop's notification service, `clock` to the system clock.
    explicit DesktopNotifications(std::filesystem::path file, Show show = {}, Clock clock = {});

    void Schedule(int id, const std::string& title, const std::string& message, std::int64_t seconds) override;
    // Shows what is already due, then withdraws the rest.
    void CancelAll() override;
    void Poll() override;

    struct Reminder {
        int id = 0;
        std::string title;
        std::string message;
        std::int64_t due = 0;  // seconds since the epoch
    };
    const std::vector<Reminder>& Pending() const { return mReminders; }

private:
    void LoadAndKeep();
    void Save() const;
    void DeliverDue();

    std::filesystem::path mFile;
    Show mShow;
    Clock mClock;
    std::vector<Reminder> mReminders;
    std::set<int> mReported;
    std::chrono::steady_clock::time_point mNextPoll{};
};

}  // namespace tw
