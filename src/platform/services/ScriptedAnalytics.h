#pragma once
#include <vector>

#include "platform/services/Analytics.h"

namespace tw {

// An analytics service for tests: keeps every event it is given, in order.
class ScriptedAnalytics final : public Analytics {
public:
    struct Event {
        std::string name;
        std::optional<AnalyticsParameter> parameter;
    };
    std::vector<Event> events;
    std::string userId;

    void LogEvent(const std::string& name, const std::optional<AnalyticsParameter>& parameter) override {
        events.push_back({name, parameter});
    }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetUserId(const std::string& id) override { userId = id; }
};

}  // namespace tw
