#pragma once
#include "platform/services/PushMessaging.h"

namespace tw {

// The desktop has no crash-report service: what would be reported goes to the log.
class LogCrashReports final : public CrashReports {
public:
    void SetErrorsOnly() override;
    void Log(const std::string& line) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void SetUserId(const std::string& id) override;
    void RecordCaught(const std::string& message) override;
};

}  // namespace tw
