/*
 * Ties an authored stage's nodes to their saved lighting and mask entries through a path string
 * built from names and sibling indices. Saving and lookup both use GetIdentifier, so renaming,
 * moving or reordering a node makes its stored entries miss until they are written again.
 */
#include "puzzle/StageLevel.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/Material.h"
#include "engine/world/Renderer.h"

namespace TarkaAssets {

std::string StageLevel::GetIdentifier(const engine::Transform& node, const engine::Transform& rootNode) {
    std::string identifier;
    for (const engine::Transform* at = &node; at != &rootNode; at = at->Parent()) {
        if (!at) throw std::invalid_argument("GetIdentifier: the node does not lie below the root");
        // The walk goes upwards, so each part is put in front: "/Cup3" first, then
        // "/Targets0/Cup3".
        identifier.insert(0, "/" + at->GetGameObject().Name() + std::to_string(at->GetSiblingIndex()));
    }
    return identifier;
}

StageLevel::LightingInfo StageLevel::GetLightingInfo(const engine::Transform& node) const {
    const std::string identifier = GetIdentifier(node, GetTransform());
    // The match is exact, and the first of several equal paths wins.
    auto it = std::ranges::find(_lightingInfos, identifier, &LightingInfo::path);
    return it == _lightingInfos.end() ? LightingInfo{} : *it;
}

StageLevel::RenderInfo StageLevel::GetRenderInfo(const engine::Transform& node) const {
    const std::string identifier = GetIdentifier(node, GetTransform());
    auto it = std::ranges::find(_renderInfos, identifier, &RenderInfo::path);
    return it == _renderInfos.end() ? RenderInfo{} : *it;
}

void StageLevel::SaveRenderInfo() {
    std::vector<RenderInfo> infos;
    const auto marked = GetGameObject().GetComponentsInChildren<HiddenObjectId>();
    for (std::size_t i = 0; i < marked.size(); ++i) {
        char name[24];
        // Three digits are a minimum: index 7 gives 007, index 1000 gives 1000.
        std::snprintf(name, sizeof name, "%03zu", i);
        infos.push_back({GetIdentifier(marked[i]->GetTransform(), GetTransform()), name});
    }
    _renderInfos = std::move(infos);
}

void HiddenObjectId::OnValidate() {
    for (engine::Renderer* renderer : GetGameObject().GetComponentsInChildren<engine::Renderer>()) {
        if (!renderer->Enabled()) continue;
        float alpha = 1;
        if (const auto& shared = renderer->SharedMaterial()) {
            const float materialAlpha = shared->GetColor("_Color").a;
            // An alpha of 0 keeps the 1 set above, so the object does not vanish. The alpha of
            // _baseColor itself is not used.
            if (materialAlpha > 0) alpha = materialAlpha;
        }
        renderer->GetMaterial()->SetColor("_BaseColor",
                                          engine::Color(_baseColor.r, _baseColor.g, _baseColor.b, alpha));
    }
}

}  // namespace TarkaAssets
