#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace tw {

// One named parameter of an analytics event.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::int32_t, std::string> value;
};

// The analytics service: named events with at most one parameter. Collection is
// on unless switched off; events can carry the signed-in user's id.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void LogEvent(const std::string& name, const std::optional<AnalyticsParameter>& parameter = {}) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

}  // namespace tw
