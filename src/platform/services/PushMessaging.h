#pragma once
#include <functional>
#include <string>

namespace tw {

// Push messages: a topic subscription, the permission to show notifications and the
// automatic registration at start-up. Each answer is a success flag.
class PushMessaging {
public:
    using Answer = std::function<void(bool ok)>;
    virtual ~PushMessaging() = default;
    virtual void Subscribe(const std::string& topic, Answer done) = 0;
    virtual void RequestPermission(Answer done) = 0;
    virtual bool AutoInitEnabled() const = 0;
    virtual void SetAutoInitEnabled(bool enabled) = 0;
};

// Crash reports: the reporter's own log level, extra log lines, keys, the user, and
// errors that were caught.
class CrashReports {
public:
    virtual ~CrashReports() = default;
    virtual void SetErrorsOnly() = 0;
    virtual void Log(const std::string& line) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void RecordCaught(const std::string& message) = 0;
};

}  // namespace tw
