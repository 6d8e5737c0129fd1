#include "platform/services/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>

namespace tw {

namespace {
constexpr char kAppName[] = "Tumblewick";
// The installed desktop entry and its icon.
constexpr char kDesktopId[] = "io.tumblewick.Tumblewick";

// Only a session bus that is there is asked; without one, the bus library would try
// to start a bus of its own.
bool SessionBusPresent() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

bool ServiceRunning() {
    if (!notify_is_initted() && !notify_init(kAppName)) return false;
    char* name = nullptr;
    char* vendor = nullptr;
    char* version = nullptr;
    char* spec = nullptr;
    const bool running = notify_get_server_info(&name, &vendor, &version, &spec);
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(spec);
    return running;
}
}  // namespace

bool DesktopNotifier::Show(const std::string& title, const std::string& message) {
    if (!SessionBusPresent() || !ServiceRunning()) return false;
    NotifyNotification* notification = notify_notification_new(title.c_str(), message.c_str(), kDesktopId);
    notify_notification_set_hint(notification, "desktop-entry", g_variant_new_string(kDesktopId));
    const bool shown = notify_notification_show(notification, nullptr);
    g_object_unref(notification);
    return shown;
}

}  // namespace tw
