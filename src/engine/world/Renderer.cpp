/*
 * Gives renderers a shared material until one asks for its own. _ownsMaterial records which kind
 * _sharedMaterial currently holds.
 */
#include "engine/world/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

Renderer::Renderer() : _sharedMaterial(DefaultMaterial()) {}

const std::shared_ptr<Material>& Renderer::DefaultMaterial() {
    // Made anew at engine reset, so that a change to it does not outlive the scene that made it.
    static std::shared_ptr<Material> material = [] {
        Engine::Instance().AddResetHook([] { material = std::make_shared<Material>("Sprites/Default"); });
        return std::make_shared<Material>("Sprites/Default");
    }();
    return material;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _sharedMaterial = std::move(material);
    _ownsMaterial = false;
}

// The first call replaces the shared material with a private copy, so changes through it do not
// reach other renderers; later calls return the same copy. Without a material, the default is
// copied.
const std::shared_ptr<Material>& Renderer::GetMaterial() {
    if (!_ownsMaterial) {
        _sharedMaterial = _sharedMaterial ? std::make_shared<Material>(*_sharedMaterial)
                                          : std::make_shared<Material>(*DefaultMaterial());
        _ownsMaterial = true;
    }
    return _sharedMaterial;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    _sharedMaterial = std::move(material);
    // Null is not owned, so the next GetMaterial copies the default instead of returning null.
    _ownsMaterial = _sharedMaterial != nullptr;
}

Bounds Renderer::WorldBounds() const {
    return Bounds(GetTransform().Position(), {});
}

}  // namespace engine
