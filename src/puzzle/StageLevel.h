#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class Texture;
class Transform;
}  // namespace engine

namespace TarkaAssets {

// The root of an authored 3D stage: where its targets lie, its baked lightmap, and per-node lighting and
// render information keyed by node identifier (see GetIdentifier).
class StageLevel final : public engine::Component {
public:
    struct LightingInfo {
        std::string path;
        // x, y: the lightmap tiling; z, w: its offset.
        engine::Vector4 lightMapUV;
        std::string texturePath;
        bool isTransparent = false;
        float alpha = 0;

        bool operator==(const LightingInfo&) const = default;
    };
    struct RenderInfo {
        std::string path;
        std::string maskFileName;

        bool operator==(const RenderInfo&) const = default;
    };

    engine::Transform* Targets() const { return _targets.Get(); }
    const std::shared_ptr<const engine::Texture>& LightMap() const { return _lightmap; }

    // "/" + name + sibling index for each node from below the root down to the node: a node Cup, fourth
    // child of Targets, the first child of the root, is /Targets0/Cup3. The root itself gives "". The node
    // must lie below the root (std::invalid_argument otherwise).
    static std::string GetIdentifier(const engine::Transform& node, const engine::Transform& rootNode);
    // The entry of the node's identifier below this stage's root; the empty value when none matches.
    LightingInfo GetLightingInfo(const engine::Transform& node) const;
    RenderInfo GetRenderInfo(const engine::Transform& node) const;
    // One entry per active marked object (HiddenObjectId) in hierarchy order, with mask files 000, 001, ...
    void SaveRenderInfo();

    // Authoring: the stage brings its lighting data with it.
    void SetTargets(engine::Transform* targets) { _targets = targets; }
    void SetLightMap(std::shared_ptr<const engine::Texture> lightmap) { _lightmap = std::move(lightmap); }
    void SetLightingInfos(std::vector<LightingInfo> infos) { _lightingInfos = std::move(infos); }
    const std::vector<LightingInfo>& LightingInfos() const { return _lightingInfos; }
    const std::vector<RenderInfo>& RenderInfos() const { return _renderInfos; }

private:
    engine::Ref<engine::Transform> _targets;
    std::shared_ptr<const engine::Texture> _lightmap;
    std::vector<LightingInfo> _lightingInfos;
    std::vector<RenderInfo> _renderInfos;
};

// Marks a hidden object of an authored stage, with the base colour it is drawn in.
class HiddenObjectId final : public engine::Component {
public:
    std::int32_t id = 0;

    engine::Color BaseColor() const { return _baseColor; }
    void SetBaseColor(engine::Color color) { _baseColor = color; }
    // The authoring callback after an edit: writes "_BaseColor" to each active renderer of the object and
    // its descendants, with the alpha of the renderer's shared material when that is above 0, else 1.
    void OnValidate();

private:
    engine::Color _baseColor{1, 1, 1, 1};
};

// One item of an authored stage's description; nothing in the game reads these.
struct StageItem {
    std::int32_t ItemId = 0;
    std::string TexId;
    bool HasAlpha = false;
    engine::Rect SpriteRect;
    std::int32_t SortOrder = 0;
    bool IsTarget = false;
    bool IsBox = false;
    float Distance = 0;
};

struct StageData {
    std::string StageId;
    std::vector<StageItem> ItemList;
};

}  // namespace TarkaAssets
