#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

// A named node of the scene tree: an active flag, a transform, ordered children and components.
// An object made with its constructor is detached (a template being built): nothing wakes on it until it
// is instantiated into a loaded scene. Objects are owned by their parent or their scene; keep a Ref to
// one across frames, never a raw pointer.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    Transform& GetTransform() const { return *_transform; }

    // The object's layer, 0..31, which point queries and cameras filter by; 0 until set.
    int32_t Layer() const { return _layer; }
    void SetLayer(int32_t layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // The scene that holds the object, or null for a detached tree.
    Scene* GetScene() const { return _scene; }
    // In a loaded scene, so hooks run.
    bool IsLive() const;

    // A new child, last among the children; it wakes at once when this object is awake and active.
    GameObject& CreateChild(std::string name);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->Component::_phases = Component::PhasesOf<T>();
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = detail::As<T>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (auto* t = detail::As<T>(c.get())) out.push_back(t);
        }
        return out;
    }

    // This object first, then its descendants depth first in child order; objects not active in the
    // hierarchy are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }

    // Appends to out, so a caller can reuse its buffer.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components) {
            if (auto* t = detail::As<T>(c.get())) out.push_back(t);
        }
        for (const auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
    }

    size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(size_t index) const { return *_components[index]; }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void SetSceneRecursive(Scene* scene);
    // Recomputes active-in-hierarchy below and including this object; appends those whose flag changed.
    void RefreshActive(std::vector<GameObject*>& changed);
    void CollectTree(std::vector<GameObject*>& out);

    std::string _name;
    int32_t _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _tornDown = false;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
