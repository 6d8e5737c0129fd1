/*
 * Forwards each reminder call to the service that tw::ServiceBackends returns at that moment and
 * keeps no record of its own, so pending reminders are that service's concern.
 */
#include "foundation/LocalNotification.h"

#include "platform/services/LocalNotifications.h"
#include "platform/services/ServiceBackends.h"

void LocalNotification::PushLocal(int id, const std::string& title, const std::string& message, std::int64_t seconds,
                                  bool /*isRepeat*/) {
    tw::ServiceBackends::Notifications().Schedule(id, title, message, seconds);
}

void LocalNotification::Cancel() { tw::ServiceBackends::Notifications().CancelAll(); }

void LocalNotification::Poll() { tw::ServiceBackends::Notifications().Poll(); }
