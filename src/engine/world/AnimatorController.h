#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One state of a controller: a clip of a length in seconds, played once (holding its last frame) or looped.
struct AnimatorState {
    std::string name;
    float length = 0;
    bool loop = false;
    float speed = 1;
};

// A way out of a state. With a trigger it fires once the trigger is set (and, with an exit time, once the
// state's normalized time has reached it); without one it fires at the exit time. An empty from means any
// state, the state itself included, so a trigger can restart the state it leads to.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    std::optional<float> exitTime;
};

// An animator state machine asset with one layer. Immutable once built; animators share it.
class AnimatorController {
public:
    struct CompiledState {
        AnimatorState state;
        int32_t shortNameHash = 0;
        int32_t fullPathHash = 0;
    };
    struct CompiledTransition {
        int32_t from = -1;  // state index, -1 for any state
        int32_t to = 0;
        std::optional<int32_t> trigger;
        std::optional<float> exitTime;
    };

    // The default state is the first one unless named. Throws std::invalid_argument for an empty state list,
    // duplicate state names, a transition naming an unknown state, or one with neither trigger nor exit time.
    AnimatorController(std::string name, std::vector<AnimatorState> states,
                       std::vector<AnimatorTransition> transitions, const std::string& defaultState = {});

    const std::string& Name() const { return _name; }
    const std::vector<CompiledState>& States() const { return _states; }
    const std::vector<CompiledTransition>& Transitions() const { return _transitions; }
    size_t DefaultState() const { return _defaultState; }

    // The state whose short name or full path has this hash; -1 when none.
    int32_t FindState(int32_t hash) const;
    bool HasTrigger(int32_t hash) const;

    // The layer's name as it prefixes the full paths of its states.
    static constexpr const char* kLayerName = "Base Layer";

private:
    std::string _name;
    std::vector<CompiledState> _states;
    std::vector<CompiledTransition> _transitions;
    std::vector<int32_t> _triggers;
    size_t _defaultState = 0;
};

}  // namespace engine
