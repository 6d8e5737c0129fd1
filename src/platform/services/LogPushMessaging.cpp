/*
 * Logs push-messaging calls and reports success before returning, so callers must expect their
 * callback to run inside the call. The automatic registration setting is merely remembered for
 * AutoInitEnabled.
 */
#include "platform/services/LogPushMessaging.h"

#include "platform/Log.h"

namespace tw {

void LogPushMessaging::Subscribe(const std::string& topic, Answer done) {
    Log::Info("[PushMessaging] Subscribe(): topic \"" + topic + "\"");
    if (done) done(true);
}

void LogPushMessaging::RequestPermission(Answer done) {
    Log::Info("[PushMessaging] RequestPermission(): granted");
    if (done) done(true);
}

void LogPushMessaging::SetAutoInitEnabled(bool enabled) {
    mAutoInit = enabled;
    Log::Info(std::string("[PushMessaging] SetAutoInitEnabled(): ") + (enabled ? "on" : "off"));
}

}  // namespace tw
