#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/world/Bounds.h"
#include "engine/world/Material.h"

namespace engine {

// Something drawn in the world: where it sorts and with which material. Nothing is drawn; every property is
// state that tests read. A disabled renderer is hidden.
class Renderer : public Component {
public:
    Renderer();

    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    int32_t SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int32_t order) { _sortingOrder = order; }

    // The material shared with other renderers; setting one drops this renderer's own instance.
    const std::shared_ptr<Material>& SharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own instance: a copy of the shared material made on first use, so that property
    // changes touch no other renderer.
    const std::shared_ptr<Material>& GetMaterial();
    // Makes the material this renderer's own, used as it is.
    void SetMaterial(std::shared_ptr<Material> material);
    bool HasOwnMaterial() const { return _ownsMaterial; }

    // The world-space box around what is drawn.
    virtual Bounds WorldBounds() const;

    // The material renderers start with.
    static const std::shared_ptr<Material>& DefaultMaterial();

private:
    std::string _sortingLayerName = "Default";
    int32_t _sortingOrder = 0;
    std::shared_ptr<Material> _sharedMaterial;
    bool _ownsMaterial = false;
};

}  // namespace engine
