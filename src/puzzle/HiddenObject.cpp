/*
 * Gathers an object's renderers, measures them as one box in the world and on a camera's viewport,
 * and gives them depth or lit materials. Init has to come first: the material and measuring steps
 * walk the handles it stores, and UpdateBounds projects the Bounds it measured. That box is a
 * snapshot, so a later move shows on the viewport only after Bounds is assigned again.
 */
#include "puzzle/HiddenObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "engine/world/Material.h"
#include "engine/world/Renderer.h"
#include "puzzle/StageBackground.h"
#include "puzzle/StageLevel.h"

namespace {

constexpr const char* kOpaqueShader = "Shader Graphs/HiddenObject";
constexpr const char* kTransparentShader = "Shader Graphs/HiddenObjectAlpha";
constexpr float kLightIntensity = 0.5f;

engine::Vector4 ToVector4(engine::Vector3 v, float w) {
    return {v.x, v.y, v.z, w};
}

}  // namespace

void HiddenObject::Init() {
    _renderers.clear();
    // A renderer that is disabled now stays out of the box and gets no materials, even if it is
    // enabled later, until Init runs again.
    for (engine::Renderer* renderer : GetGameObject().GetComponentsInChildren<engine::Renderer>())
        if (renderer->Enabled()) _renderers.emplace_back(renderer);
    Bounds = CalculateBounds();
}

std::vector<engine::Renderer*> HiddenObject::Renderers() const {
    std::vector<engine::Renderer*> live;
    // The handles can outlive their renderers, so each caller gets a fresh list of those that
    // still resolve.
    for (const auto& renderer : _renderers)
        if (auto* r = renderer.Get()) live.push_back(r);
    return live;
}

engine::Bounds HiddenObject::CalculateBounds() const {
    const auto renderers = Renderers();
    if (renderers.empty()) return engine::Bounds(GetTransform().Position(), {});
    // Starting from a real box keeps the world origin out of the union.
    engine::Bounds bounds = renderers.front()->WorldBounds();
    for (std::size_t i = 1; i < renderers.size(); ++i) bounds.Encapsulate(renderers[i]->WorldBounds());
    return bounds;
}

void HiddenObject::UpdateBounds(const engine::Camera& mainCamera) {
    const engine::Vector3 c = Bounds.center;
    const engine::Vector3 e = Bounds.extents;
    // The box starts as a point at the projected centre, so it grows only around the object's own
    // projection.
    engine::Bounds box(mainCamera.WorldToViewportPoint(c), {});
    // Centre (0, 0, 5) with extents (1, 2, 1) and signs (1, -1, 1) gives the corner (1, -2, 6).
    // All eight are needed, since perspective can put any of them at the edge.
    for (const engine::Vector3& k : Corners)
        box.Encapsulate(mainCamera.WorldToViewportPoint(c + engine::Vector3::Scale(e, k)));
    engine::Vector3 min = box.Min();
    engine::Vector3 max = box.Max();
    // A box from -0.2 to 0.4 becomes 0 to 0.4; z keeps its projected depth.
    min.x = std::max(min.x, 0.0f);
    min.y = std::max(min.y, 0.0f);
    max.x = std::min(max.x, 1.0f);
    max.y = std::min(max.y, 1.0f);
    box.SetMinMax(min, max);
    BoundsInViewport = box;
}

void HiddenObject::SetDepthMaterial(const std::shared_ptr<engine::Material>& material) {
    for (engine::Renderer* renderer : Renderers()) renderer->SetSharedMaterial(material);
}

void HiddenObject::SetLightingInfo(const TarkaAssets::StageLevel& stageLevel,
                                   const StageBackground& stageBackground, const TextureLookup& assetBundle) {
    auto opaque = std::make_shared<engine::Material>(kOpaqueShader);
    auto transparent = std::make_shared<engine::Material>(kTransparentShader);
    for (engine::Renderer* renderer : Renderers()) {
        // The old material's name is the key for the texture lookup, so it must be read before the
        // material is replaced.
        const std::string sharedName = renderer->SharedMaterial() ? renderer->SharedMaterial()->Name() : "";
        const auto info = stageLevel.GetLightingInfo(renderer->GetTransform());
        renderer->SetSharedMaterial(info.isTransparent ? transparent : opaque);
        // From here on each renderer's own instance takes the properties.
        engine::Material& material = *renderer->GetMaterial();
        material.SetColor("BaseColor",
                          engine::Color(Color.r, Color.g, Color.b, info.isTransparent ? info.alpha : 1));
        if (assetBundle) material.SetTexture("MainTex", assetBundle(sharedName));
        // One vector carries both halves of the light map placement: x and y tile, z and w offset.
        material.SetVector("LightMap_Tiling", {info.lightMapUV.x, info.lightMapUV.y, 0, 0});
        material.SetVector("LightMap_Offset", {info.lightMapUV.z, info.lightMapUV.w, 0, 0});
        material.SetTexture("LightMap", stageLevel.LightMap());
        material.SetFloat("Exposure", stageBackground.Exposure());
        material.SetVector("LightPosition", ToVector4(stageBackground.MainLightPosition(), 0));
        material.SetFloat("Intensity", kLightIntensity);
        material.SetFloat("IsDirectionalLight", stageBackground.IsDirectionalLight() ? 1.0f : 0.0f);
        material.SetVector("LightDir", ToVector4(stageBackground.LightDirection(), 0));
    }
}
