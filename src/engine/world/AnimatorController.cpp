/*
 * Compiles a controller's description once, turning names into state indices and hashes so that
 * animators can step through it without comparing strings. States are compiled first, because the
 * default state and the transitions are then looked up by name in the finished list. Any broken
 * definition throws from the constructor, so no half-built controller reaches an animator.
 */
#include "engine/world/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/world/Animator.h"

namespace engine {

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorState> states,
                                       std::vector<AnimatorTransition> transitions,
                                       const std::string& defaultState)
    : _name(std::move(name)) {
    if (states.empty()) throw std::invalid_argument("animator controller " + _name + " has no state");
    auto indexOf = [&](const std::string& stateName) -> int32_t {
        for (size_t i = 0; i < _states.size(); ++i) {
            if (_states[i].state.name == stateName) return static_cast<int32_t>(i);
        }
        throw std::invalid_argument("animator controller " + _name + " has no state " + stateName);
    };
    for (AnimatorState& state : states) {
        // Only the states before this one are in the list yet, so each pair of names is compared
        // once.
        for (const CompiledState& existing : _states) {
            if (existing.state.name == state.name)
                throw std::invalid_argument("animator controller " + _name + " repeats state " + state.name);
        }
        CompiledState compiled;
        compiled.shortNameHash = Animator::StringToHash(state.name);
        compiled.fullPathHash = Animator::StringToHash(std::string(kLayerName) + "." + state.name);
        // The move empties the name, so it has to follow the duplicate check and both hashes.
        compiled.state = std::move(state);
        _states.push_back(std::move(compiled));
    }
    // Without a name the index stays 0, the first state.
    if (!defaultState.empty()) _defaultState = static_cast<size_t>(indexOf(defaultState));
    for (const AnimatorTransition& t : transitions) {
        // Animator::Step relies on this check: it reads the exit time of a transition without
        // trigger unconditionally.
        if (t.trigger.empty() && !t.exitTime)
            throw std::invalid_argument("animator controller " + _name + " has a transition to " + t.to +
                                        " without trigger or exit time");
        CompiledTransition compiled;
        compiled.from = t.from.empty() ? -1 : indexOf(t.from);
        compiled.to = indexOf(t.to);
        compiled.exitTime = t.exitTime;
        if (!t.trigger.empty()) {
            int32_t hash = Animator::StringToHash(t.trigger);
            compiled.trigger = hash;
            // Several transitions may share a trigger; its hash is listed once.
            if (!HasTrigger(hash)) _triggers.push_back(hash);
        }
        _transitions.push_back(compiled);
    }
}

int32_t AnimatorController::FindState(int32_t hash) const {
    for (size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].shortNameHash == hash || _states[i].fullPathHash == hash)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool AnimatorController::HasTrigger(int32_t hash) const {
    return std::find(_triggers.begin(), _triggers.end(), hash) != _triggers.end();
}

}  // namespace engine
