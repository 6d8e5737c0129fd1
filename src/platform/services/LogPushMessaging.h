#pragma once
#include "platform/services/PushMessaging.h"

namespace tw {

// The desktop has no push service: calls are written to the log and answered at once
// with success, and no message ever arrives.
class LogPushMessaging final : public PushMessaging {
public:
    void Subscribe(const std::string& topic, Answer done) override;
    void RequestPermission(Answer done) override;
    bool AutoInitEnabled() const override { return mAutoInit; }
    void SetAutoInitEnabled(bool enabled) override;

private:
    bool mAutoInit = false;
};

}  // namespace tw
