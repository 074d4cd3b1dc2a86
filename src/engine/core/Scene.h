#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// The root objects of one loaded scene, in order, and its main camera slot.
class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // False while the scene's builder runs: objects made then wake together once it has returned.
    bool IsLoaded() const { return _loaded; }

    size_t RootCount() const { return _roots.size(); }
    GameObject& GetRoot(size_t index) const { return *_roots[index]; }

    // Whatever component the scene marks as its main camera; reads null when none or destroyed.
    Ref<Component> MainCamera() const { return _mainCamera; }
    void SetMainCamera(Ref<Component> camera) { _mainCamera = std::move(camera); }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;

    std::string _name;
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _roots;
    Ref<Component> _mainCamera;
};

}  // namespace engine
