#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

// An object template of a stage (its background or one of its levels): the template's own tree, which
// is read but never put into a scene, and fresh copies of it for the scene. A level's copies come with
// their layout's item list filled.
class StagePrefab {
public:
    using Builder = std::function<std::unique_ptr<engine::GameObject>()>;

    // Builds the template's own tree once; null when the builder makes nothing.
    static std::shared_ptr<const StagePrefab> Create(std::string name, Builder builder);

    const std::string& Name() const { return _name; }
    const engine::GameObject& Root() const { return *_root; }
    template <class T>
    T* GetComponent() const {
        return _root->GetComponent<T>();
    }
    // A new detached tree to instantiate into the scene; null when the template no longer builds (its
    // bundle was unloaded with its assets).
    std::unique_ptr<engine::GameObject> Instantiate() const;

private:
    StagePrefab(std::string name, Builder builder, std::unique_ptr<engine::GameObject> root)
        : _name(std::move(name)), _builder(std::move(builder)), _root(std::move(root)) {}
    static std::unique_ptr<engine::GameObject> Finish(std::unique_ptr<engine::GameObject> tree);

    std::string _name;
    Builder _builder;
    std::unique_ptr<engine::GameObject> _root;
};
