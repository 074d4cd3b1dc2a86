#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Places an object template into a scene: under its own object, once, at the scene's start when asked
// to, or when InstantiatePrefab is called.
class PrefabLoader : public engine::Component {
public:
    // What the scene sets: a template (a registered one's factory, or a bundle template's build).
    using Template = std::function<std::unique_ptr<engine::GameObject>()>;

    PrefabLoader() = default;
    PrefabLoader(Template prefab, bool instantiateAtStart)
        : _prefab(std::move(prefab)), _instantiateAtStart(instantiateAtStart) {}

    // Builds the template as a child of this object; nothing without a template or once an instance
    // exists (a template that builds nothing leaves none).
    void InstantiatePrefab();

    engine::GameObject* Instance() const { return _instance.Get(); }

protected:
    void Start() override;

private:
    Template _prefab;
    bool _instantiateAtStart = false;
    engine::Ref<engine::GameObject> _instance;
};
