#pragma once
#include <vector>

#include "platform/services/LocalNotifications.h"

namespace tw {

// A notification service for tests: keeps what it is asked, in order.
class RecordingNotifications final : public LocalNotifications {
public:
    struct Reminder {
        int id;
        std::string title;
        std::string message;
        std::int64_t seconds;
    };
    std::vector<Reminder> scheduled;  // pending, oldest first
    int cancels = 0;

    void Schedule(int id, const std::string& title, const std::string& message, std::int64_t seconds) override {
        std::erase_if(scheduled, [id](const Reminder& r) { return r.id == id; });
        scheduled.push_back({id, title, message, seconds});
    }
    void CancelAll() override {
        scheduled.clear();
        ++cancels;
    }
    void Poll() override {}
};

}  // namespace tw
