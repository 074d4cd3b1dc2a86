/*
 * Passes a component's destruction and enabled changes on to the engine, which holds raw pointers
 * to running components.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyRevision.h"

namespace engine {

Component::~Component() {
    HierarchyRevision::Bump();
    // Otherwise the running lists would keep a dangling pointer.
    if (_isRunning) Engine::Instance().RemoveRunning(*this);
}

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    HierarchyRevision::Bump();
    // Before the object is live only the flag is kept.
    if (_gameObject && _gameObject->IsLive()) Engine::Instance().SyncComponents(*_gameObject);
}

}  // namespace engine
