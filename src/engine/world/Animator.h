#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/world/AnimatorController.h"

namespace engine {

// Where an animator's layer stands: which state is current and how far it has played.
struct AnimatorStateInfo {
    int32_t fullPathHash = 0;
    int32_t shortNameHash = 0;
    // 0 at the start, 1 at the end of a state played once (it stays there), and past 1 from the end of a
    // looping state's first cycle on (1.5 is halfway through the second).
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    float speed = 1;

    // Compares with the state's short name or its full path ("Base Layer.Show").
    bool IsName(std::string_view name) const;
};

// Plays an animator controller. Triggers and Play requests take effect at the animator's next step, in the
// frame loop's animation phase of the same frame, so a trigger set during a frame's update has entered its
// state by the next frame. States advance by the frame's scaled time times Speed while the animator is
// enabled and its object active.
class Animator final : public Component {
public:
    ~Animator() override;

    // A stable 32-bit id of a state, trigger or path name.
    static int32_t StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& RuntimeAnimatorController() const { return _controller; }
    // A different controller starts over in its default state with no trigger set.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
    bool HasController() const { return _controller != nullptr; }

    // Triggers that the controller does not use are ignored (but still logged).
    void SetTrigger(std::string_view name);
    void SetTrigger(int32_t hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int32_t hash);
    bool IsTriggerSet(int32_t hash) const;

    // Jumps to a state (by name or by short-name or full-path hash) at a normalized time, at the next step.
    // An unknown state is ignored.
    void Play(std::string_view stateName, int32_t layer = -1, float normalizedTime = 0);
    void Play(int32_t stateHash, int32_t layer = -1, float normalizedTime = 0);

    // Layer 0 only; other layers throw std::out_of_range. Without a controller every field is zero.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Every trigger set on this animator, by name, in order, while trigger logs are kept; for tests.
    const std::vector<std::string>& TriggerLog() const { return _triggerLog; }
    // Whether animators keep the trigger log: only once switched on (the test fixture does), since a
    // resident walking for hours sets triggers without end and nothing in the program reads them.
    static void KeepTriggerLogs(bool keep);

    // One step of the state machine; the frame loop calls it with the scaled frame time.
    void Step(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Enter(size_t state, double normalizedTime);

    std::shared_ptr<const AnimatorController> _controller;
    size_t _state = 0;
    double _normalizedTime = 0;
    float _speed = 1;
    std::vector<int32_t> _triggers;
    struct PendingPlay {
        int32_t state;
        float normalizedTime;
    };
    std::optional<PendingPlay> _pendingPlay;
    std::vector<std::string> _triggerLog;
};

}  // namespace engine
