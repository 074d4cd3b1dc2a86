/*
 * Holds the pause flag and an ordered listener list in one process-wide state, and calls the
 * listeners only when the flag changes.
 */
#include "engine/platform/AppPause.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct PauseState {
    std::vector<std::pair<uint64_t, AppPause::Listener>> listeners;
    uint64_t nextId = 1;
    bool paused = false;
};

PauseState& State() {
    static PauseState state;
    return state;
}

}  // namespace

uint64_t AppPause::AddListener(Listener listener) {
    auto& s = State();
    const uint64_t id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void AppPause::RemoveListener(uint64_t id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void AppPause::SetPaused(bool paused) {
    auto& s = State();
    if (s.paused == paused) return;
    // Set before the calls, so a listener that asks IsPaused gets the new state.
    s.paused = paused;
    // A copy: a listener may add or remove listeners.
    const auto listeners = s.listeners;
    for (const auto& [id, listener] : listeners) {
        if (listener) listener(paused);
    }
}

bool AppPause::IsPaused() {
    return State().paused;
}

void AppPause::Reset() {
    auto& s = State();
    // The id counter is not reset, so an id from before cannot remove a listener added later.
    s.listeners.clear();
    s.paused = false;
}

}  // namespace engine
