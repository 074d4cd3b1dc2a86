#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/TypeAnswers.h"

namespace engine {

class GameObject;
class Transform;

// A behaviour attached to a scene object. The engine calls the hooks:
// - Awake once, when the object is first active in a loaded scene (inside instantiation, at the first
//   activation of an object created inactive, or inside AddComponent on an awake object);
// - OnEnable / OnDisable each time the component becomes or stops being enabled and active;
// - Start once, in the first-frame phase of a later frame, before the first Update (never inside
//   instantiation); a component that is disabled then starts once it is enabled;
// - FixedUpdate, Update, LateUpdate each frame once started, while enabled and active;
// - OnDestroy at the end-of-frame destroy, for components that woke.
// The frame loop calls FixedUpdate, Update and LateUpdate only on components whose type overrides them,
// so that a component with no per-frame work costs nothing per frame (see PhasesOf).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return _enableCalled; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class GameObject;

    // The per-frame phases, as bits of _phases and slots of the engine's running lists.
    enum RunPhase : uint8_t { kRunFixedUpdate, kRunUpdate, kRunLateUpdate, kRunPhaseCount };
    static constexpr uint8_t kAllRunPhases = (1u << kRunPhaseCount) - 1;

    // The per-frame phases that T overrides, known from T alone at compile time, so that no component
    // needs to declare anything: `&T::Update` names the Update that T inherits, and has the type of a
    // member of Component only when no class between Component and T declares an Update. Where that name
    // cannot be formed here (an override that is protected or private, an Update overloaded or hidden),
    // the phase counts as overridden: the answer can be wrong only towards calling an empty hook, never
    // towards skipping one. GameObject::AddComponent stores it for the type it constructs, which is the
    // component's dynamic type.
    template <class T>
    static constexpr uint8_t PhasesOf() {
        uint8_t phases = kAllRunPhases;
        if constexpr (requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
            phases &= ~(1u << kRunFixedUpdate);
        if constexpr (requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
            phases &= ~(1u << kRunUpdate);
        if constexpr (requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
            phases &= ~(1u << kRunLateUpdate);
        return phases;
    }

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _startQueued = false;
    bool _tornDown = false;
    // Set by AddComponent; a component made another way (the transform) is taken to override every phase.
    uint8_t _phases = kAllRunPhases;
    bool _isRunning = false;
    // Slot in the engine's running list of each phase this component has, or -1.
    int64_t _runIndex[kRunPhaseCount] = {-1, -1, -1};
};

namespace detail {

// Whether a component is a T, asked with dynamic_cast once per component type (and thread) and remembered.
// A failed dynamic_cast compares the names of the type's bases one by one, and finding a component by its
// type asks it of most components of an object.
template <class T>
bool IsA(const Component& c) {
    thread_local TypeAnswers<bool, 64> answers;
    return answers.Get(&typeid(c), [&c] { return dynamic_cast<const T*>(&c) != nullptr; });
}

// The component as a T, or null.
template <class T>
T* As(Component* c) {
    if (!IsA<T>(*c)) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace detail

}  // namespace engine
