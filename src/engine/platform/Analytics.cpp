/*
 * Keeps logged events in one process-wide list, in call order, which Events exposes by reference
 * and Reset empties.
 */
#include "engine/platform/Analytics.h"

namespace engine {
namespace {

std::vector<AnalyticsEvent>& Recorded() {
    static std::vector<AnalyticsEvent> events;
    return events;
}

}  // namespace

void Analytics::LogEvent(AnalyticsEvent event) {
    Recorded().push_back(std::move(event));
}
const std::vector<AnalyticsEvent>& Analytics::Events() {
    return Recorded();
}
void Analytics::Reset() {
    Recorded().clear();
}

}  // namespace engine
