#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/world/Bounds.h"

namespace engine {
class Camera;
class Material;
class Renderer;
class Texture;
}  // namespace engine

class StageBackground;
namespace TarkaAssets {
class StageLevel;
}

// A 3D hidden object of a lit stage, drawn by several renderers: its world box, that box on the main
// camera's viewport, and the lit materials built from the stage's baked lighting.
class HiddenObject final : public engine::Component {
public:
    static constexpr std::array<engine::Vector3, 8> Corners = {
        {{1, 1, 1}, {1, 1, -1}, {1, -1, 1}, {1, -1, -1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}}};
    // A texture of a loaded bundle by name; null when it has none.
    using TextureLookup = std::function<std::shared_ptr<const engine::Texture>(std::string_view name)>;

    std::int32_t ItemId = 0;
    engine::Color Color;
    engine::Rect RectInMainCamera;
    engine::Bounds Bounds;
    engine::Bounds BoundsInViewport;

    // Takes the enabled renderers of the object and its active descendants, in hierarchy order, and
    // their joint box.
    void Init();
    // The renderers' joint world box; an object without renderers has an empty box at its position.
    engine::Bounds CalculateBounds() const;
    // The box's corners on the camera's viewport, x and y clamped to 0..1.
    void UpdateBounds(const engine::Camera& mainCamera);
    void SetDepthMaterial(const std::shared_ptr<engine::Material>& material);
    // New opaque and transparent lit materials for every renderer, from the node's lighting entry and
    // the background's light; each renderer's texture from the bundle when a lookup is given.
    void SetLightingInfo(const TarkaAssets::StageLevel& stageLevel, const StageBackground& stageBackground,
                         const TextureLookup& assetBundle);

    std::vector<engine::Renderer*> Renderers() const;

private:
    std::vector<engine::Ref<engine::Renderer>> _renderers;
};
