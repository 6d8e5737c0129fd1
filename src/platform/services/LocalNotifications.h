#pragma once
#include <cstdint>
#include <string>

namespace tw {

// The machine's local notification service: reminders shown after a delay, and
// withdrawn all at once while still pending.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // Shows `message` under `title` once `seconds` have passed; at once when that is
    // 0 or less. A reminder with the same id replaces the pending one.
    virtual void Schedule(int id, const std::string& title, const std::string& message, std::int64_t seconds) = 0;
    // Withdraws every reminder still pending.
    virtual void CancelAll() = 0;
    // Shows what has fallen due (called every frame; cheap when nothing has).
    virtual void Poll() = 0;
};

}  // namespace tw
