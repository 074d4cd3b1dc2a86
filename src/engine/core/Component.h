#pragma once

#include <cstdint>

#include "engine/core/Object.h"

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

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _startQueued = false;
    bool _tornDown = false;
    // Slot in the engine's list of running components, or -1.
    int64_t _runIndex = -1;
};

}  // namespace engine
