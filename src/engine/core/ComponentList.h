#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePhase.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Time.h"

namespace engine {

// The enabled components of one kind, in the order they were enabled, for a system that visits them all:
// a phase that steps them each frame, or a query. A component joins in OnEnable and leaves in OnDisable and
// in its destructor. The destructor matters at exit, when the engine frees objects that are still live
// after the statics made later are gone; so a list is made by Create and never destroyed, and can be left
// at any time.
template <class T>
class ComponentList {
public:
    using Step = void (*)(T& member, const Time& time);

    static ComponentList& Create() { return *new ComponentList(nullptr, FramePhase::Update, {}); }
    // A list whose members the phase steps every frame, in order, from the first join on, after the
    // phase's systems. Stepping runs no game code, so the list does not change under the loop.
    static ComponentList& Create(FramePhase phase, Step step) { return *new ComponentList(step, phase, {}); }
    // The same for one of the engine's systems, stepped at its place in FrameSystem.
    static ComponentList& Create(FrameSystem system, Step step) {
        return *new ComponentList(step, PhaseOf(system), system);
    }

    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    // Once per enable: the engine pairs every OnEnable with an OnDisable.
    void Add(T& member) {
        if (_step && !_stepping) {
            _stepping = true;
            if (_system)
                Engine::Instance().InstallSystem(*_system, [this] { StepAll(); });
            else
                Engine::Instance().AddPhaseHandler(
                    _phase, [this] { StepAll(); }, HandlerScope::Persistent);
        }
        _members.push_back(&member);
    }
    // Nothing happens for a component that is not in the list.
    void Remove(T& member) {
        auto it = std::find(_members.begin(), _members.end(), &member);
        if (it != _members.end()) _members.erase(it);
    }
    const std::vector<T*>& Members() const { return _members; }

private:
    ComponentList(Step step, FramePhase phase, std::optional<FrameSystem> system)
        : _step(step), _phase(phase), _system(system) {}

    void StepAll() {
        const Time& time = Engine::Instance().GetTime();
        for (T* member : _members) _step(*member, time);
    }

    std::vector<T*> _members;
    Step _step;
    FramePhase _phase;
    std::optional<FrameSystem> _system;
    bool _stepping = false;
};

}  // namespace engine
