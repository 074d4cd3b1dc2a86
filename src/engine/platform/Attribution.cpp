/*
 * Records connects and events of all instances in one process-wide list, each call tagged with the
 * key of its instance.
 */
#include "engine/platform/Attribution.h"

#include <map>
#include <memory>
#include <utility>

namespace engine {
namespace {

struct Recorded {
    std::map<std::string, std::unique_ptr<Attribution>> instances;
    std::vector<Attribution::Call> calls;
};

Recorded& State() {
    static Recorded state;
    return state;
}

}  // namespace

Attribution& Attribution::GetInstance(const std::string& key) {
    auto& slot = State().instances[key];
    // A new key gets an empty slot, filled here once. The map holds pointers, so the returned
    // reference stays valid as more keys are added. Plain new is used because make_unique cannot
    // reach the private constructor.
    if (!slot) slot.reset(new Attribution(key));
    return *slot;
}

void Attribution::Connect() {
    State().calls.push_back({CallKind::Connect, _key, {}, std::nullopt});
}

void Attribution::SendEvent(const std::string& name) {
    // No value at all, which compares unequal to an event sent with an empty one.
    State().calls.push_back({CallKind::Event, _key, name, std::nullopt});
}

void Attribution::SendEvent(const std::string& name, const std::string& value) {
    State().calls.push_back({CallKind::Event, _key, name, value});
}

const std::vector<Attribution::Call>& Attribution::Calls() {
    return State().calls;
}

int Attribution::ConnectCount() {
    int count = 0;
    for (const Call& call : State().calls) count += call.kind == CallKind::Connect ? 1 : 0;
    return count;
}

void Attribution::Reset() {
    // Instances stay: callers may hold them, as they hold the SDK's.
    State().calls.clear();
}

}  // namespace engine
