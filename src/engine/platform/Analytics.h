#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsEvent {
    // Integers, reals, texts and flags, as the service takes them.
    using Value = std::variant<int64_t, double, std::string, bool>;
    std::string name;
    std::vector<std::pair<std::string, Value>> parameters;
    bool operator==(const AnalyticsEvent&) const = default;
};

// The analytics service. Headless, it records the events in the order they were logged.
class Analytics {
public:
    static void LogEvent(AnalyticsEvent event);
    static const std::vector<AnalyticsEvent>& Events();
    static void Reset();
};

}  // namespace engine
