/*
 * Builds and frees scene tree nodes and keeps their active flags and scene pointers consistent
 * down the tree. Changes to structure or activity bump HierarchyRevision, and in a loaded scene
 * the engine then syncs the affected components, which is where hooks run.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/HierarchyRevision.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    // Added by hand because Attach refuses a transform. It takes the first slot, so the
    // destructor, popping from the back, frees it last.
    std::unique_ptr<Component> transform(new Transform());
    transform->_gameObject = this;
    _transform = static_cast<Transform*>(transform.get());
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    _children.clear();
    // Later components may refer to earlier ones; the transform goes last.
    while (!_components.empty()) _components.pop_back();
}

bool GameObject::IsLive() const {
    return _scene && _scene->IsLoaded();
}

void GameObject::SetLayer(int32_t layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer numbers run from 0 to 31");
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    HierarchyRevision::Bump();
    std::vector<GameObject*> changed;
    RefreshActive(changed);
    if (!IsLive()) return;
    auto& engine = Engine::Instance();
    // Runs after the whole subtree has its new flags, so hooks don't see a half-updated hierarchy.
    for (GameObject* object : changed) engine.SyncComponents(*object);
}

GameObject& GameObject::CreateChild(std::string name) {
    return Engine::Instance().Instantiate(std::make_unique<GameObject>(std::move(name)), _transform);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (dynamic_cast<Transform*>(component.get())) throw std::logic_error("an object has one transform");
    component->_gameObject = this;
    _components.push_back(std::move(component));
    HierarchyRevision::Bump();
    if (IsLive()) Engine::Instance().SyncComponents(*this);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    HierarchyRevision::Bump();
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

void GameObject::RefreshActive(std::vector<GameObject*>& changed) {
    bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // Descendants depend on this flag alone from above, so an unchanged one ends the walk:
    // activating a child of an inactive parent changes nothing below.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    changed.push_back(this);
    for (auto& child : _children) child->RefreshActive(changed);
}

void GameObject::CollectTree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto& child : _children) child->CollectTree(out);
}

}  // namespace engine
