#pragma once
#include <string>

namespace tw {

// Pops a notification up through the desktop's notification service (freedesktop
// notifications over the session bus). False when no service is running or it
// refused, so the caller can keep the message.
class DesktopNotifier {
public:
    static bool Show(const std::string& title, const std::string& message);
};

}  // namespace tw
